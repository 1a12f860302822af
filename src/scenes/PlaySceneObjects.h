#pragma once

#include "engine/Ref.h"
#include "scenes/PlaySceneLayout.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace cardmath {

class ArrayObjectsGenerator2;
class AudioSimpleCountroller;
class BackBtnAction;
class CartoonProblem;
class LevelResultController;
class ObjectDetectedShow;
class ObjectDetector;
class PointsController;
class ResultCartoonController;
class ScoreController;
class TextProblem;
class TipLine;
class TopicCounter;

// The play scene's shared objects, handed to every course controller it holds.
struct PlaySceneObjects {
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::GameObject> playArea;  // the course's part of the screen
    engine::Ref<engine::Image> background;
    engine::Ref<ObjectDetector> detector;
    engine::Ref<ObjectDetectedShow> detectedShow;
    engine::Ref<AudioSimpleCountroller> narrator;
    engine::Ref<engine::GameObject> clearTablePrompt;
    engine::Ref<engine::GameObject> levelNotice;
    engine::Ref<engine::GameObject> cameraNotice;
    engine::Ref<ArrayObjectsGenerator2> things;
    engine::Ref<PointsController> points;
    engine::Ref<ResultCartoonController> cartoon;
    engine::Ref<TopicCounter> topicCounter;
    engine::Ref<ScoreController> score;
    engine::Ref<LevelResultController> result;
    engine::Ref<BackBtnAction> back;
    engine::Ref<CartoonProblem> cartoonProblem;  // the variant for the screen's shape
    engine::Ref<TextProblem> textProblem;
    engine::Ref<TipLine> tipLine;  // submission progress and errors
    PlaySceneLayout layout;        // the fixed numbers of the screen's orientation
};

}  // namespace cardmath
