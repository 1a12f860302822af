#include "GameObject.h"
#include "Graphic.h"
#include "Image.h"
#include "Slider.h"
#include "Tweens.h"

namespace engine {

// The UI tweens live apart so the core tweens do not pull in the widgets.

namespace {
// A float property of a component, read when the tween starts.
template <class C, class Get, class Set>
TweenHandle PropertyTween(C* component, float to, float duration, Get get, Set set) {
    if (!component)
        return {};
    Ref<C> ref(component);
    return Tweens::Custom(static_cast<Component*>(component), duration,
                          [ref, to, get, set]() -> std::function<void(float)> {
                              C* c = ref.get();
                              if (!c)
                                  return nullptr;
                              const float from = get(*c);
                              return [ref, from, to, set](float p) {
                                  if (C* c = ref.get())
                                      set(*c, TweenLerp(from, to, p));
                              };
                          });
}
}  // namespace

TweenHandle Tweens::Fill(Image* image, float to, float duration) {
    return PropertyTween(
        image, to, duration, [](Image& i) { return i.fillAmount(); },
        [](Image& i, float v) { i.set_fillAmount(v); });
}

TweenHandle Tweens::SliderValue(Slider* slider, float to, float duration) {
    return PropertyTween(
        slider, to, duration, [](Slider& s) { return s.value(); },
        [](Slider& s, float v) { s.set_value(v); });
}

TweenHandle Tweens::Fade(Graphic* graphic, float to, float duration) {
    return PropertyTween(
        graphic, to, duration, [](Graphic& g) { return g.color().a; },
        [](Graphic& g, float v) {
            Color c = g.color();
            c.a = v;
            g.set_color(c);
        });
}

}  // namespace engine
