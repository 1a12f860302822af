#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "sim/PadSimulator.h"

namespace cardmath {

// The cards lying on the virtual pad, laid, moved, turned and taken away at run time by
// tests, the desk simulator or a tester. Shared by the pad camera and its render threads:
// every member may be called from any thread.
//
// Pad coordinates are millimetres from the far-left corner as the child sees it, x to the
// right, y towards the child (PadSimulator::kPadWidth × kPadHeight); angles are degrees
// clockwise as the child sees them.
class VirtualPad {
public:
    using CardId = int;

    // Lays a card and returns its id (ids are never reused).
    CardId AddCard(vision::CardFace face, float x, float y, float angle = 0);
    // False when no card has that id.
    bool MoveCard(CardId id, float x, float y);
    bool TurnCard(CardId id, float angle);
    bool RemoveCard(CardId id);
    void Clear();
    std::optional<vision::PadCard> card(CardId id) const;
    std::vector<vision::PadCard> cards() const;

    // What makes the frames differ from perfect ones (light, blur, noise, a hand, a wrong
    // calibration); none by default.
    void SetPerturbations(const vision::Perturbations& perturbations);
    vision::Perturbations perturbations() const;

    // A camera pulled out: open captures stop playing and the device list is empty until it
    // is plugged in again.
    void SetPluggedIn(bool pluggedIn);
    bool pluggedIn() const;

    // Goes up with every change, so a camera knows when to render again.
    std::uint64_t version() const;
    // The newest version a pad camera has put out a frame of, so a test knows when what the
    // camera shows has caught up with a change.
    void MarkShown(std::uint64_t version);
    std::uint64_t shownVersion() const;

    // Everything a frame is rendered from, taken at once.
    struct Layout {
        std::vector<vision::PadCard> cards;
        vision::Perturbations perturbations;
        bool pluggedIn = true;
        std::uint64_t version = 0;
    };
    Layout layout() const;

private:
    struct Entry {
        CardId id;
        vision::PadCard card;
    };
    std::vector<Entry>::iterator FindLocked(CardId id);

    mutable std::mutex m_mutex;
    std::vector<Entry> m_cards;
    vision::Perturbations m_perturbations;
    bool m_pluggedIn = true;
    CardId m_nextId = 1;
    std::uint64_t m_version = 1;
    std::uint64_t m_shownVersion = 0;
};

}  // namespace cardmath
