#pragma once

#include <cstdint>

namespace cardmath {

// Plays a level started from the homework calendar: the course of its subject id, the level
// of that course's table, the play scene through the loading overlay.
struct HomeworkLevel {
    // False, and nothing changes, for a subject without a course or a level beyond the
    // course's table.
    static bool Play(std::int32_t subjectId, std::int32_t levelIndex);
    // Puts Play into the homework table's start buttons.
    static void Install();
};

}  // namespace cardmath
