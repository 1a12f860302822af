#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace cardmath {

// The cartoon characters are small rigs of world sprites: "Rig" (moved for jumps and tilts)
// holding "Body" and the arms "ArmL" / "ArmR" (turned at the shoulder, each with a "Sprite").
// Their named animations are clips of the engine's clip player:
//   "idle"          breathing, looping
//   "play"          joy (a jump with both arms up) or, for a sympathetic character, a rocking
//                   tilt with a patting arm; looping
//   "guankadonghua" the level-map guide's greeting, once
//   "animation"     the pig's bounce, looping
//   "duihua"        the panda's talking, looping
class CartoonCharacter {
public:
    enum class Mood { Joyful, Sympathetic };

    // Builds the rig under parent (world object) from "Images/Cartoon/<look>-body" and
    // "<look>-arm", with an engine::Animation holding every named clip and a
    // CharacterAnimationController.
    static engine::GameObject* Create(const std::string& name, engine::GameObject* parent,
                                      const std::string& look, Mood mood);
    // How far a built character's pictures reach sideways from its centre at most, whatever
    // its arms do, in its own units.
    static float Reach(const engine::GameObject& character);
};

}  // namespace cardmath
