#pragma once

#include "content/ThingsData.h"
#include "courses/CourseController.h"
#include "engine/Ref.h"
#include "engine/SingleInstance.h"

#include <cstdint>
#include <vector>

namespace cardmath {

class ArrayObjectsGenerator2;
class PointsController;

// Number recognition, free play: the child lays one number or dot card and the screen shows
// that many things (up to 20) or dots and says the number; then the pad is cleared and the
// next card is read. No levels, no score, no record.
class CourseNumRecogController
    : public engine::SingleInstance<CourseNumRecogController, engine::SecondInstance::Replaces,
                                    CourseController> {
public:
    engine::Ref<ArrayObjectsGenerator2> arrayObjectsGenerator;
    engine::Ref<PointsController> pointsController;

    int32_t curValue = 0;
    bool isGenerateThings = false;
    std::vector<ThingsData::ThingsInfo> generateThings;
    // Cards answered since the screen opened (the scripted child and the desk count them).
    int32_t answeredCount = 0;

protected:
    void Awake() override;
    void Start() override;

    std::vector<TargetValue> GetSupportsResult(const std::vector<TargetValue>& detected) override;
    void ReadCards(const std::vector<TargetValue>& supports) override;
    void NextItem() override { StartNew(); }

private:
    void StartNew();
    void WaitingCompleted();
    void ItemCompleted();
    void SetNeedClearTable();
};

}  // namespace cardmath
