/*
 * Holds the wording of the teacher pages as two constant tables, Korean and English, and hands out
 * one of them by language. Fixed labels are read straight from the fields, while the methods build
 * texts that depend on a value, such as a course, level or status. Those methods choose their
 * language by checking whether they run on the Korean table itself.
 */
#include "teacher/PageTexts.h"

namespace cardmath::server {
namespace {

// Filled by position in the order of the struct's fields. Nearly all are plain strings, so two
// swapped lines still compile and show the wrong text; a new field needs its line at the same
// place in both tables.
const PageTexts kKorean = {
    "ko",
    "English",
    "en",
    "우리 반 수학 놀이",
    "선생님 로그인",
    "이름",
    "비밀번호",
    "로그인",
    "로그아웃",
    "이름이나 비밀번호가 맞지 않습니다.",
    "로그인 실패가 너무 많습니다. {}분 뒤에 다시 해 보세요.",
    "양식이 만료되었습니다. 다시 해 주세요.",
    "우리 반",
    "어린이",
    "마지막 놀이",
    "최근 7일 동안 한 단계",
    "아직 없음",
    "아직 반에 어린이가 없습니다.",
    "놀이 기록",
    "이 달에는 기록이 없습니다.",
    "날짜",
    "시각",
    "과정",
    "단계",
    "맞음",
    "틀림",
    "걸린 시간",
    "초",
    "별",
    "숙제",
    "이 달에는 숙제가 없습니다.",
    "숙제 달력",
    "새 숙제",
    "반 전체",
    "누구에게",
    "상태",
    "만들기",
    "저장",
    "고치기",
    "지우기",
    "이 숙제를 지울까요? 지운 숙제는 되돌릴 수 없습니다.",
    "이전 달",
    "다음 달",
    "돌아가기",
    "주별 진도 (최근 12주)",
    "한 단계 수",
    "통과한 단계 수",
    "CSV 내려받기",
    "xAPI 내려받기",
    "새 어린이 계정",
    "계정 만들기",
    "비밀번호 새로 만들기",
    "새 비밀번호",
    "이 비밀번호는 지금 한 번만 보입니다. 적어 두세요.",
    "날짜를 yyyy-MM-dd 형식으로 골라 주세요.",
    "과정을 골라 주세요.",
    "단계는 1부터의 숫자입니다.",
    "그런 어린이가 없습니다.",
    "그런 숙제가 없습니다.",
    "찾는 쪽이 없습니다.",
    "시작한 숙제는 고칠 수 없습니다.",
    "이미 있는 이름입니다.",
    "이름은 1~64바이트이고 &, =, % 와 제어 문자를 쓸 수 없습니다.",
    {"월", "화", "수", "목", "금", "토", "일"},
};

// The second and third entries describe the other language, its name written in that language and
// its code, so here they are Korean.
const PageTexts kEnglish = {
    "en",
    "한국어",
    "ko",
    "Class math play",
    "Teacher login",
    "Name",
    "Password",
    "Log in",
    "Log out",
    "Wrong name or password.",
    "Too many failed logins. Please try again in {} minutes.",
    "The form has expired. Please try again.",
    "My class",
    "Child",
    "Last play",
    "Levels played in 7 days",
    "not yet",
    "There are no children in the class yet.",
    "Play records",
    "No records in this month.",
    "Day",
    "Time",
    "Course",
    "Level",
    "Right",
    "Wrong",
    "Time taken",
    "s",
    "Stars",
    "Homework",
    "No homework in this month.",
    "Homework calendar",
    "New homework",
    "Whole class",
    "For",
    "State",
    "Create",
    "Save",
    "Edit",
    "Delete",
    "Delete this homework? This cannot be undone.",
    "Previous month",
    "Next month",
    "Back",
    "Progress by week (last 12 weeks)",
    "levels played",
    "levels passed",
    "Download CSV",
    "Download xAPI",
    "New child account",
    "Create account",
    "Make a new password",
    "New password",
    "This password is shown only now. Write it down.",
    "Choose a date written yyyy-MM-dd.",
    "Choose a course.",
    "A level is a whole number from 1.",
    "There is no such child.",
    "There is no such homework.",
    "There is no such page.",
    "A started homework cannot be changed.",
    "That name is taken.",
    "A name has 1 to 64 bytes and no &, =, % or control characters.",
    {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"},
};

}  // namespace

// Anything but English gets the Korean table. The reference stays valid for the whole run; keep it
// as a reference, because a copy has another address and its methods would answer in English.
const PageTexts& PageTexts::For(Language language) {
    return language == Language::English ? kEnglish : kKorean;
}

std::string PageTexts::Course(std::int64_t subjectId) const {
    const bool ko = this == &kKorean;
    switch (subjectId) {
        case 37:
            return ko ? "수 세기" : "Counting";
        case 38:
            return ko ? "덧셈과 뺄셈" : "Plus and minus";
        case 39:
            return ko ? "곱셈과 나눗셈" : "Multiply and divide";
        case 40:
            return ko ? "흥미 문제" : "Interest questions";
        default:
            return std::to_string(subjectId);
    }
}

// The whole phrase is built per language because the word order differs: 4 gives "4단계" or "level
// 4".
std::string PageTexts::Level(std::int64_t stageNum) const {
    return this == &kKorean ? std::to_string(stageNum) + "단계"
                            : "level " + std::to_string(stageNum);
}

// Fills the first "{}" only, so 12 gives "Please try again in 12 minutes."; a text without the
// marker comes back unchanged.
std::string PageTexts::Throttled(std::int64_t minutes) const {
    std::string text = throttled;
    if (const auto at = text.find("{}"); at != std::string::npos) {
        text.replace(at, 2, std::to_string(minutes));
    }
    return text;
}

std::string PageTexts::Status(const std::string& status) const {
    const bool ko = this == &kKorean;
    if (status == "NOSTART") {
        return ko ? "시작 전" : "Not started";
    }
    if (status == "DOING") {
        return ko ? "하는 중" : "In progress";
    }
    if (status == "DONE") {
        return ko ? "끝냄" : "Done";
    }
    // An unknown status is shown as stored rather than hidden.
    return status;
}

}  // namespace cardmath::server
