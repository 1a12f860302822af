/*
 * Draws a FormulaRow as a centred line of tiles that pop up one after another. Both ShowFormula
 * overloads clear the old line, choose the row that m_row points to and call Reveal, which takes
 * tiles from the pools, sizes and places them, fills them through Refresh and starts ShowItems.
 * Later changes to the row only redraw texts and colours; sizes and positions stay as Reveal set
 * them. m_showing, m_showingKinds and the row's tiles run in parallel, so index i means the same
 * tile in all three.
 */
#include "courses/visuals/FormulaGenerator.h"

#include <algorithm>

#include "content/MyResourcesSimpleManager.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Tweens.h"

namespace cardmath {

namespace {
const engine::Color kNormalBackground = engine::Color::FromBytes(255, 255, 255);
const engine::Color kNormalForeground = engine::Color::FromBytes(60, 64, 72);
const engine::Color kFillBackground = engine::Color::FromBytes(255, 224, 130);
const engine::Color kFillForeground = engine::Color::FromBytes(191, 54, 12);

// What a symbol tile shows: the signs as a child reads them.
const char* ShownSymbol(CalculationSymbol symbol) {
    switch (symbol) {
        case CalculationSymbol::Plus:
            return "+";
        case CalculationSymbol::Substract:
            return "−";
        case CalculationSymbol::Multiply:
            return "×";
        case CalculationSymbol::Divide:
            return "÷";
        case CalculationSymbol::Equal:
            return "=";
        // None has no sign, so its tile is drawn with an empty text.
        case CalculationSymbol::None:
            break;
    }
    return "";
}

float TileWidth(const FormulaRow::Tile& tile) {
    switch (tile.kind) {
        case FormulaRow::Kind::Symbol:
            return FormulaGenerator::kSymbolWidth;
        case FormulaRow::Kind::Bracket:
            return FormulaGenerator::kBracketWidth;
        case FormulaRow::Kind::Number:
            break;
    }
    // A place is sized for two digits, so the child's answer fits as it arrives.
    std::size_t digits = tile.isFilled ? 2 : tile.strValue ? tile.strValue->size() : 1;
    // One digit would need 92 and is raised to the 110 minimum; two digits take 144 and three take
    // 196.
    return std::max(110.0f, 40 + FormulaGenerator::kDigitWidth * static_cast<float>(digits));
}
}  // namespace

FormulaGenerator* FormulaGenerator::Create(engine::GameObject* parent) {
    engine::GameObject* root = engine::GameObject::CreateUI("FormulaGenerator", parent);
    root->rectTransform()->set_size({768, kTileHeight + 40});
    auto* background = root->AddComponent<engine::Image>();
    background->set_sprite(MyResourcesSimpleManager::instance().LoadResources<const engine::Sprite>(
        "Images/UI", "panel"));
    background->set_color(engine::Color::FromBytes(255, 248, 225));
    background->set_raycastTarget(false);
    // The panel stays hidden while there is no formula: Reveal turns it on and ClearFormula turns
    // it off.
    background->set_enabled(false);
    auto* generator = root->AddComponent<FormulaGenerator>();
    generator->ApplyLayout(true);
    return generator;
}

void FormulaGenerator::ApplyLayout(bool isShuPing) {
    auto* rt = gameObject()->rectTransform();
    rt->set_anchoredPosition(isShuPing ? engine::Vec2{0, -280} : engine::Vec2{0, -209.3f});
    float scale = isShuPing ? 1.0f : 0.53401f;
    rt->set_localScale({scale, scale, 1});
}

// Hands out a hidden tile, reused if the pool of its kind has one. The caller must enter it in
// both m_showing and m_showingKinds, since ClearFormula returns to the pools only what it finds
// there.
engine::GameObject* FormulaGenerator::TakeTile(FormulaRow::Kind kind) {
    auto& pool = m_pools[static_cast<int>(kind)];
    engine::GameObject* tile = nullptr;
    if (!pool.empty()) {
        tile = pool.back();
        pool.pop_back();
    } else {
        tile = engine::GameObject::CreateUI("Tile", gameObject());
        auto* image = tile->AddComponent<engine::Image>();
        image->set_sprite(MyResourcesSimpleManager::instance().LoadResources<const engine::Sprite>(
            "Images/UI", "panel"));
        image->set_raycastTarget(false);
        auto* text = engine::GameObject::CreateUI("Text", tile)->AddComponent<engine::Text>();
        text->rectTransform()->Stretch();
        text->set_alignment(engine::TextAnchor::MiddleCenter);
        // The font size is set only when a tile is made, so a tile has to go back to the pool of
        // its own kind.
        text->set_fontSize(kind == FormulaRow::Kind::Number ? 72 : 80);
        text->set_raycastTarget(false);
    }
    tile->transform().set_localScale({1, 1, 1});
    tile->SetActive(false);
    return tile;
}

// Ends the showing and returns its tiles to the pools. The reveal is stopped first because
// ShowItems walks m_showing, which is emptied here. Pointing m_row back at the empty own row drops
// the reference to an owner's row, which may be destroyed after this.
void FormulaGenerator::ClearFormula() {
    if (m_reveal)
        StopCoroutine(m_reveal);
    m_reveal = {};
    if (auto* background = GetComponent<engine::Image>())
        background->set_enabled(false);
    for (std::size_t i = 0; i < m_showing.size(); ++i) {
        engine::GameObject* tile = m_showing[i];
        tile->SetActive(false);
        m_pools[static_cast<int>(m_showingKinds[i])].push_back(tile);
    }
    m_showing.clear();
    m_showingKinds.clear();
    m_ownRow = FormulaRow();
    m_row = &m_ownRow;
}

void FormulaGenerator::ShowFormula(std::string_view express, float duration) {
    ClearFormula();
    m_ownRow = FormulaRow(express);
    Reveal(duration);
}

void FormulaGenerator::ShowFormula(FormulaRow& row, float duration) {
    // Clearing comes before the assignment because ClearFormula resets m_row to the own row.
    ClearFormula();
    m_row = &row;
    Reveal(duration);
}

// Works in two passes: the first takes the tiles and adds up their widths, and the second places
// them, since neither the scale nor the left edge is known before the total is.
void FormulaGenerator::Reveal(float duration) {
    if (auto* background = GetComponent<engine::Image>())
        background->set_enabled(true);
    float total = 0;
    for (const FormulaRow::Tile& tile : m_row->tiles()) {
        engine::GameObject* object = TakeTile(tile.kind);
        object->set_name("Tile" + std::to_string(m_showing.size()));
        object->rectTransform()->set_size({TileWidth(tile), kTileHeight});
        m_showing.push_back(object);
        m_showingKinds.push_back(tile.kind);
        total += TileWidth(tile);
    }
    m_scaleFact = FormulaRow::ScaleFor(total, UIScreenwidth);
    // An empty row would divide by zero here. Otherwise five tiles and a duration of 1 give a step
    // of 0.2 seconds.
    m_showStepTime = m_showing.empty() ? 0 : duration / static_cast<float>(m_showing.size());
    gameObject()->rectTransform()->set_size(
        {total * m_scaleFact + 40, (kTileHeight + 40) * m_scaleFact});
    float before = 0;
    for (std::size_t i = 0; i < m_showing.size(); ++i) {
        float width = TileWidth(m_row->tiles()[i]);
        // Finds the tile's centre, counted from the middle of the line. Widths 110, 96 and 110 at
        // scale 1 total 316 and give -103, 0 and 103.
        float x = -total * m_scaleFact / 2 + (before + width / 2) * m_scaleFact;
        m_showing[i]->rectTransform()->set_anchoredPosition({x, 0});
        // Tiles start at zero scale so that ShowItems can grow them to m_scaleFact.
        m_showing[i]->transform().set_localScale({0, 0, 1});
        before += width;
    }
    // Texts and colours are set before the routine starts, so no tile appears with the content of
    // an earlier question.
    Refresh();
    m_reveal = StartCoroutine(ShowItems());
}

engine::Routine FormulaGenerator::ShowItems() {
    for (std::size_t i = 0; i < m_showing.size(); ++i) {
        engine::GameObject* tile = m_showing[i];
        tile->SetActive(true);
        engine::Tweens::Scale(tile, engine::Vec3{m_scaleFact, m_scaleFact, 1}, 0.1f)
            .SetEase(engine::Ease::OutElastic);
        // There is no wait after the last tile. With five tiles and a step of 0.2 the last one
        // starts at about 0.8 seconds, not at 1.
        if (i + 1 < m_showing.size())
            co_await engine::WaitSeconds{m_showStepTime};
    }
    m_reveal = {};
}

// Writes into whichever row is showing, so when an owner's row is shown its own data changes too.
void FormulaGenerator::SetNumbers(const std::vector<int>& nums) {
    m_row->SetNumbers(nums);
    Refresh();
}

void FormulaGenerator::SetSymbols(const std::vector<CalculationSymbol>& symbols) {
    m_row->SetSymbols(symbols);
    Refresh();
}

void FormulaGenerator::Refresh() {
    // The owner made a new question of its row without clearing this one first.
    if (m_row->tiles().size() != m_showing.size()) {
        engine::Log::Warning("Formula: the row changed under its tiles and is not drawn");
        return;
    }
    for (std::size_t i = 0; i < m_showing.size(); ++i) {
        const FormulaRow::Tile& tile = m_row->tiles()[i];
        auto* image = m_showing[i]->GetComponent<engine::Image>();
        // The child's name must match the one TakeTile gives it.
        auto* text = m_showing[i]->Find("Text")->GetComponent<engine::Text>();
        image->set_color(tile.isFilled ? kFillBackground : kNormalBackground);
        text->set_color(tile.isFilled ? kFillForeground : kNormalForeground);
        // Brackets have no background: they read as part of the line.
        image->set_enabled(tile.kind != FormulaRow::Kind::Bracket);
        switch (tile.kind) {
            case FormulaRow::Kind::Number:
                // A number place without a value yet is drawn blank.
                text->set_text(tile.strValue.value_or(""));
                break;
            case FormulaRow::Kind::Symbol:
                text->set_text(ShownSymbol(tile.symbol));
                break;
            case FormulaRow::Kind::Bracket:
                // Drawn as text, so ")" needs no mirrored picture.
                text->set_text(tile.isLeftBracket ? "(" : ")");
                break;
        }
    }
}

}  // namespace cardmath
