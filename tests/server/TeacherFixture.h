#pragma once

#include "AccountService.h"
#include "support/Fixtures.h"
#include "support/PageClient.h"
#include "teacher/PageTexts.h"
#include "teacher/TeacherSite.h"

#include <regex>
#include <string>

namespace cardmath::server::test {

// A server with two teachers: kim (children minsu and 지우) and lee (child taeho).
class TeacherTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        kim = server->AddTeacher("kim", "kim-pass");
        lee = server->AddTeacher("lee", "lee-pass");
        minsu = server->AddStudent("minsu", "minsu-pass", "kim");
        jiwoo = server->AddStudent("지우", "jiwoo-pass", "kim");
        taeho = server->AddStudent("taeho", "taeho-pass", "lee");
    }

    // A browser logged in as the teacher.
    PageClient Teacher(const std::string& name, const std::string& password) {
        PageClient page(server->port());
        const auto reply = page.LogIn(name, password);
        EXPECT_EQ(reply.status, 303) << reply.body;
        EXPECT_EQ(reply.Header("location"), "/teacher/class");
        page.Get("/teacher/class");  // its forms' token
        return page;
    }

    // The id in the Location of a plan's edit link on a page, or 0.
    static std::int64_t FirstPlanId(const std::string& html) {
        std::smatch match;
        static const std::regex link("/teacher/homework/([0-9]+)/edit");
        return std::regex_search(html, match, link) ? std::stoll(match[1]) : 0;
    }

    std::int64_t kim = 0, lee = 0, minsu = 0, jiwoo = 0, taeho = 0;
};

}  // namespace cardmath::server::test
