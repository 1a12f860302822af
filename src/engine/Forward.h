#pragma once

// Declarations of the engine's types for headers that only name them (a script's members,
// parameters and return types): include the type's own header where it is used.

namespace engine {

// The object model.
class Object;
class GameObject;
class Component;
class Transform;
class RectTransform;
template <class T>
class Ref;
class LifeAnchor;
template <class Signature>
class Callback;
class Engine;
struct Scene;

// Drawing and UI.
class Camera;
class Canvas;
class CanvasGroup;
class Graphic;
class Image;
class RawImage;
class Text;
class PolygonGraphic;
class SpriteRenderer;
class Selectable;
class Button;
class Toggle;
class ToggleGroup;
class Slider;
class InputField;
class ScrollRect;
class RectMask2D;
class LayoutGroup;
class HorizontalLayoutGroup;
class VerticalLayoutGroup;
class GridLayoutGroup;
class ContentSizeFitter;
class EventTrigger;
struct PointerEventData;
struct Sprite;
class Texture2D;
struct Color;
struct Rect;
struct Vec2;
struct Vec3;

// Time, sound, motion and data.
class Animator;
class Animation;
struct AnimationClip;
class AudioSource;
class AudioClip;
class AsyncOperation;
class ParticleBurst;
class Collider2D;
class Routine;
struct RoutineHandle;
class TweenHandle;
struct TextAsset;

}  // namespace engine
