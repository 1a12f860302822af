#pragma once

#include <string>

namespace cardmath {

// Process-wide constants and homework state that are not about the server.
struct GlobalValue {
    static inline const int PanelCount = 17;
    static inline const bool biOS = false;
    static inline bool bShowTip = true;
    static inline bool bPlayHelloSound = false;
    // Homework state (set by the homework calendar and the level timer).
    static inline std::string StartTime;
    static inline std::string EndTime;
    static inline std::string HomeworkId;
    static inline std::string PlanId;
    // Language folder of the content tables.
    static inline std::string currentLang = "EN";
    // Name of the local key holding the panels' orientation ("P", also the default, means
    // portrait; any other value landscape).
    static inline const std::string kcurret_orientation = "P";

    // The resource folder of the panel templates, and the panel names.
    static inline const std::string PanelFolder = "UI/Panels/";
    static inline const std::string LoginPanel = "LoginPanel";
    static inline const std::string ReportPanel = "ReportPanel";
    static inline const std::string HomeworkPanel = "HomeworkPanel";
    static inline const std::string HomeworkList = "HomeworkList";
    static inline const std::string HomeworkListItem = "HomeworkListItem";
    static inline const std::string ReportList = "ReportList";
    static inline const std::string ReportListItem = "ReportListItem";

    // The publisher's download page: the host is a setting ($CARDMATH_INFO_HOST, or
    // set_infoHost), the path and query are fixed. Empty while no host is set.
    static std::string infoUrl();
    static inline const std::string infoPath = "page/?pid=quillet_dw";
    static void set_infoHost(std::string host);
    static std::string infoHost();

    // The classroom service. The host (its address up to the API path) is a setting:
    // $CARDMATH_SERVICE_HOST, or set_serviceHost; hostUrl is empty while none is set.
    static inline const std::string APPID = "4";
    static std::string hostUrl();
    static inline const std::string apiPath = "public/index.php/api/";
    static void set_serviceHost(std::string host);
    static std::string serviceHost();
    static inline const std::string login = "login";
    static inline const std::string logout = "logout";
    static inline const std::string homework_list = "v1/homework/list";
    static inline const std::string homework_submit = "v1/homework/submit";
    static inline const std::string play_subimt = "v1/play/submit";
    static inline const std::string play_list = "v1/play/list";
    // Form and reply field names.
    static inline const std::string kname = "name";
    static inline const std::string kpassword = "password";
    static inline const std::string kapp_id = "app_id";
    static inline const std::string kmonth = "month";
    static inline const std::string kstudent_id = "student_id";
    static inline const std::string korg_id = "org_id";
    static inline const std::string kuser = "user";
    static inline const std::string kid = "id";
    static inline const std::string ktoken = "token";
    static inline const std::string ksubject_id = "subject_id";
    static inline const std::string kstage_id = "stage_num";
    static inline const std::string kstart_time = "start_time";
    static inline const std::string kend_time = "end_time";
    static inline const std::string kcontent = "content";
    static inline const std::string kshare_url = "share_url";
    static inline const std::string khw_id = "hw_id";
    static inline const std::string kplan_id = "plan_id";
    static inline const std::string kdetail = "detail";
    static inline const std::string kstatus = "status";
    static inline const std::string kresult = "result";
    static inline const std::string kapi_token = "api_token";
    // The device-made id of a play record: a resend with the same id is stored once.
    static inline const std::string krecord_id = "record_id";
    // Reply status words and homework states.
    static inline const std::string SUCCESS = "SUCCESS";
    static inline const std::string FAIL = "FAIL";
    static inline const std::string TIMEOUT = "TIMEOUT";
    static inline const std::string TOKEN_UNSETTLE = "Token Unsettle";
    static inline const std::string NOSTART = "NOSTART";
    static inline const std::string DOING = "DOING";
    static inline const std::string DONE = "DONE";
    // Keys of the stored account.
    static inline const std::string kuser_name = "user_name";
    static inline const std::string kuser_password = "user_password";
    static inline const std::string kuser_token = "user_token";
    static inline const std::string kuser_session = "user_session";

    // Puts the changeable values back to their initial ones.
    static void ResetToDefaults();
};

}  // namespace cardmath
