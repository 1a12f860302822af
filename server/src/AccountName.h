#pragma once

#include <string>

namespace cardmath::server {

// The rule for account names, kept by the admin commands and the teacher pages alike.
class AccountName {
public:
    // Why the name cannot be an account's, or empty when it can. Names travel raw inside
    // the app's forms, so the characters that shape a form are out.
    static std::string Problem(const std::string& name);
};

}  // namespace cardmath::server
