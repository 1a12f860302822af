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

    // Puts the changeable values back to their initial ones.
    static void ResetToDefaults();
};

}  // namespace cardmath
