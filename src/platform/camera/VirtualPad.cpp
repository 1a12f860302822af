/*
 * Holds the cards, perturbations and plugged-in state of a simulated pad behind one mutex. A
 * change raises m_version under the same lock, so a reader that sees the new version also sees the
 * change. A renderer takes a snapshot with layout(), draws it without the lock and reports that
 * snapshot's version through MarkShown().
 */
#include "VirtualPad.h"

#include <algorithm>

namespace cardmath {

// Appended, so cards() and layout() give the cards in the order they were laid; moving or turning
// one keeps its place.
VirtualPad::CardId VirtualPad::AddCard(vision::CardFace face, float x, float y, float angle) {
    std::lock_guard lock(m_mutex);
    const CardId id = m_nextId++;
    m_cards.push_back({id, {face, x, y, angle}});
    ++m_version;
    return id;
}

// The caller must hold m_mutex, and keep it while it uses the iterator. Locking here would
// deadlock, as std::mutex is not recursive.
std::vector<VirtualPad::Entry>::iterator VirtualPad::FindLocked(CardId id) {
    return std::find_if(m_cards.begin(), m_cards.end(),
                        [id](const Entry& e) { return e.id == id; });
}

// An unknown id leaves m_version alone, so a failed call causes no new render.
bool VirtualPad::MoveCard(CardId id, float x, float y) {
    std::lock_guard lock(m_mutex);
    auto it = FindLocked(id);
    if (it == m_cards.end())
        return false;
    it->card.x = x;
    it->card.y = y;
    ++m_version;
    return true;
}

bool VirtualPad::TurnCard(CardId id, float angle) {
    std::lock_guard lock(m_mutex);
    auto it = FindLocked(id);
    if (it == m_cards.end())
        return false;
    it->card.angle = angle;
    ++m_version;
    return true;
}

bool VirtualPad::RemoveCard(CardId id) {
    std::lock_guard lock(m_mutex);
    auto it = FindLocked(id);
    if (it == m_cards.end())
        return false;
    m_cards.erase(it);
    ++m_version;
    return true;
}

// m_nextId is not reset, so an id from before the clear cannot come to mean a new card.
void VirtualPad::Clear() {
    std::lock_guard lock(m_mutex);
    m_cards.clear();
    ++m_version;
}

std::optional<vision::PadCard> VirtualPad::card(CardId id) const {
    std::lock_guard lock(m_mutex);
    for (const Entry& e : m_cards) {
        if (e.id == id)
            return e.card;
    }
    return std::nullopt;
}

std::vector<vision::PadCard> VirtualPad::cards() const {
    std::lock_guard lock(m_mutex);
    std::vector<vision::PadCard> out;
    out.reserve(m_cards.size());
    for (const Entry& e : m_cards)
        out.push_back(e.card);
    return out;
}

void VirtualPad::SetPerturbations(const vision::Perturbations& perturbations) {
    std::lock_guard lock(m_mutex);
    m_perturbations = perturbations;
    ++m_version;
}

vision::Perturbations VirtualPad::perturbations() const {
    std::lock_guard lock(m_mutex);
    return m_perturbations;
}

void VirtualPad::SetPluggedIn(bool pluggedIn) {
    std::lock_guard lock(m_mutex);
    m_pluggedIn = pluggedIn;
    ++m_version;
}

bool VirtualPad::pluggedIn() const {
    std::lock_guard lock(m_mutex);
    return m_pluggedIn;
}

std::uint64_t VirtualPad::version() const {
    std::lock_guard lock(m_mutex);
    return m_version;
}

// Captures sharing the pad may report out of order. Keeping the larger value means that after 7 a
// late 5 changes nothing.
void VirtualPad::MarkShown(std::uint64_t version) {
    std::lock_guard lock(m_mutex);
    if (version > m_shownVersion)
        m_shownVersion = version;
}

std::uint64_t VirtualPad::shownVersion() const {
    std::lock_guard lock(m_mutex);
    return m_shownVersion;
}

// One lock covers all the fields. Separate calls to cards() and version() could have a change
// between them and pair old cards with the new version, and a renderer would then take its
// outdated picture for the current one.
VirtualPad::Layout VirtualPad::layout() const {
    std::lock_guard lock(m_mutex);
    Layout out;
    out.cards.reserve(m_cards.size());
    for (const Entry& e : m_cards)
        out.cards.push_back(e.card);
    out.perturbations = m_perturbations;
    out.pluggedIn = m_pluggedIn;
    out.version = m_version;
    return out;
}

}  // namespace cardmath
