#pragma once

namespace cardmath::server {

// The pages' stylesheet, server/teacher/teacher.css, built into the program so that no
// file path is read while serving.
class TeacherStyle {
public:
    static const char* Css();
};

}  // namespace cardmath::server
