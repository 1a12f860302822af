/*
 * Animates widget properties by handing PropertyTween the widget itself with a getter and a
 * setter.
 */
#include "GameObject.h"
#include "Graphic.h"
#include "Image.h"
#include "PropertyTween.h"
#include "Slider.h"
#include "Tweens.h"

namespace engine {

// The UI tweens live apart so the core tweens do not pull in the widgets.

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
            // The colour is read afresh at each step and just its alpha replaced, so other code
            // may change red, green and blue during the fade.
            Color c = g.color();
            c.a = v;
            g.set_color(c);
        });
}

}  // namespace engine
