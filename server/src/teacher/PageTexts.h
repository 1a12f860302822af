#pragma once

#include <cstdint>
#include <string>

namespace cardmath::server {

enum class Language { Korean, English };

// The teacher pages' texts in one language.
struct PageTexts {
    const char* lang;  // the page's lang attribute
    const char* otherLanguage;
    const char* otherLang;
    const char* siteTitle;
    const char* loginTitle;
    const char* name;
    const char* password;
    const char* logIn;
    const char* logOut;
    const char* wrongLogin;
    const char* throttled;  // "{}" stands for the minutes
    const char* formExpired;
    const char* classTitle;
    const char* child;
    const char* lastPlay;
    const char* recentPlays;
    const char* never;
    const char* noChildren;
    const char* records;
    const char* noRecords;
    const char* day;
    const char* time;
    const char* course;
    const char* level;
    const char* right;
    const char* wrong;
    const char* learningTime;
    const char* seconds;
    const char* stars;
    const char* homework;
    const char* noHomework;
    const char* homeworkTitle;
    const char* newHomework;
    const char* wholeClass;
    const char* forWho;
    const char* status;
    const char* create;
    const char* save;
    const char* edit;
    const char* remove;
    const char* confirmRemove;
    const char* previousMonth;
    const char* nextMonth;
    const char* back;
    const char* chartTitle;
    const char* chartLevels;
    const char* chartPassed;
    const char* exportCsv;
    const char* exportXapi;
    const char* newChild;
    const char* createChild;
    const char* resetPassword;
    const char* newPasswordFor;
    const char* shownOnce;
    const char* badDate;
    const char* badCourse;
    const char* badLevel;
    const char* noSuchChild;
    const char* noSuchPlan;
    const char* noSuchPage;
    const char* planStarted;
    const char* nameTaken;
    const char* badName;
    const char* weekdays[7];  // Monday first

    static const PageTexts& For(Language language);
    // The course's title by its subject id, or the number itself for an unknown one.
    std::string Course(std::int64_t subjectId) const;
    // "level 4" in words.
    std::string Level(std::int64_t stageNum) const;
    // The throttle's message for a wait of `minutes`.
    std::string Throttled(std::int64_t minutes) const;
    // NOSTART, DOING or DONE in words.
    std::string Status(const std::string& status) const;
};

}  // namespace cardmath::server
