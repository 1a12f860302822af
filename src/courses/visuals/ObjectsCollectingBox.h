#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace cardmath {

class ArrayObjectsGenerator2;

// The box the pictures of a right answer fly into: a back part that opens and closes its lid
// (the triggers "open" and "close" of its state machine play the clips of the same names), a
// front part shown while open, and a mouth and an inside point on the flight path. The
// courses open it on a right answer and close it when a new question starts; it is shown
// from the opening until its lid has closed.
class ObjectsCollectingBox : public engine::Component {
public:
    // Builds "ObjectsCollectingBox" (world object) with "box_back" (its "Lid"), "box_front",
    // "enterPoint", "inPoint" and the trigger area "BoxArea", closed.
    static ObjectsCollectingBox* Create(engine::GameObject* parent,
                                        ArrayObjectsGenerator2* generator);

    void OpenBox();
    void CloseBox();
    // After delay seconds the picture flies along the box's path in enterDuration seconds and
    // is handed back to the generator.
    void EnterBox(engine::GameObject* obj, float delay);
    void EnterCompleted(engine::GameObject* obj);
    // Forgets the flights that have not started (a new question).
    void CancelFlights();

    engine::Ref<engine::GameObject> enterPoint;
    engine::Ref<engine::GameObject> inPoint;
    float enterDuration = 1;
    engine::Ref<ArrayObjectsGenerator2> arrayObjectsGenerator;
    engine::Ref<engine::GameObject> box_back;
    engine::Ref<engine::GameObject> box_front;
    bool isOpened = false;

private:
    DelayedCallId m_hide = 0;
    std::vector<DelayedCallId> m_flights;
};

// On the box's trigger area: a picture entering it restarts the box's bounce.
class EnterBoxEnvent : public engine::Component {
public:
    engine::Ref<engine::GameObject> box;

protected:
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

}  // namespace cardmath
