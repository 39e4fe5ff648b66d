#pragma once
/// The level editor on its scene: the field's grid at the game's size and offsets, a palette
/// of what a cell can hold, the level's values as fields with - and + buttons, painting with
/// the pointer (a press paints one cell, a drag a line of them; the right button erases),
/// mirror painting, undo and redo, save and reload, a test play in the game and the background
/// check with its results.
/// The game's reader reads the level after every change; its first error is shown on the
/// field, on the row or cell it names.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "field/LevelSpecials.h"
#include "platform/core/Component.h"

namespace bs {

class SpriteRenderer;
class UIImage;
class UIText;

class LevelEditor : public Behaviour<LevelEditor> {
public:
    /// What a press paints.
    struct Brush {
        std::string name;
        int code = 0;  ///< cell code 1-7; 0 with no special: the eraser
        std::optional<LevelSpecials::Kind> special;
    };
    /// A level value shown with - and + buttons; a press on the value chooses it for typing.
    struct Field {
        std::string name;
        int step = 1, min = 0, max = 0;
        std::function<int()> get;
        std::function<void(int)> set;
        std::function<std::string(int)> show;
        UIText* value = nullptr;
        UIImage* back = nullptr;
    };

    void start() override;
    void update() override;
    void onDestroy() override;

    /// Types into the chosen field (a number, or for the mode its name): false when no
    /// field is chosen or the text is not a value of it.
    bool type(const std::string& text);
    /// The editor's part of the dump.
    nlohmann::json describe() const;
    /// The editor of the scene now open, or nullptr.
    static LevelEditor* current();

    static constexpr float kRowStep = 0.58f;
    static constexpr float kColumnStep = 0.67f;
    static constexpr float kOddRowShift = 0.33f;
    static constexpr float kLeftX = -3.515f;

private:
    void buildField();
    void buildPalette(GameObject* canvas);
    void buildFields(GameObject* panel);
    void buildCheckPanel(GameObject* panel);
    void paintAt(Vector2 screen);
    void paintCell(int row, int col);
    void changeValue(Field& f, int value);
    void changed();
    void readLevel();
    void refresh();
    void refreshCheck();
    void setProgress(float part);
    void scrollBy(float rows);
    Vector2 cellPosition(int row, int col) const;

    GameObject* m_field = nullptr;
    GameObject* m_errorMark = nullptr;
    std::vector<SpriteRenderer*> m_cells, m_balls;
    std::vector<Brush> m_brushes;
    std::vector<GameObject*> m_brushButtons;
    GameObject* m_brushMark = nullptr;
    size_t m_brush = 0;
    size_t m_eraser = 0;
    bool m_erasing = false;
    bool m_mirror = false;
    bool m_stroke = false;
    float m_scroll = 0;
    float m_top = 0;
    std::vector<Field> m_fields;
    int m_chosen = -1;
    UIText* m_title = nullptr;
    UIText* m_status = nullptr;
    UIText* m_errorText = nullptr;
    UIText* m_mirrorText = nullptr;
    UIText* m_checkCaption = nullptr;
    std::vector<UIText*> m_checkLines;
    UIImage* m_progress = nullptr;
    GameObject* m_useThese = nullptr;
    std::string m_error;
    int m_errorRow = -1, m_errorCol = -1;
};

}  // namespace bs
