/*
 * Runs the level editor's scene: draws the field, a palette and a lower panel, and turns pointer,
 * key and button input into changes of the document held by EditorSession. The objects are built
 * once by start; later a change of the level goes through changed, which runs the game's reader
 * and then repaints from the document. The widgets keep no level data of their own, so undo and
 * reload need no more than that repaint. An edit that can be undone calls EditorSession::remember
 * before it touches the document. A background check is polled in each frame, and its star
 * thresholds can be taken over into the level.
 */
#include "content/LevelEditor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/EdgeAnchor.h"
#include "content/EditorSession.h"
#include "content/NoticePanel.h"
#include "content/PanelKit.h"
#include "field/LevelData.h"
#include "field/LevelError.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace bs {

namespace {

constexpr int kRows = LevelDocument::kMaxRows;
constexpr int kColumns = LevelDocument::kColumns;
const Color kPanel = Color::hex(0x2b3a4a, 0.92f);
const Color kLight = Color::hex(0xf4f1e8);
const Color kError = Color::hex(0xff6a5c);

LevelEditor* s_current = nullptr;

const char* modeName(ModeGame m) {
    return m == ModeGame::Rounded ? "round" : m == ModeGame::Animals ? "animals" : "hanging";
}

// Picture of a cell. A special hides the ball under it, so it is looked at first; code 0 and codes
// outside 1 to 7 give an empty name.
std::string spriteOf(int code, std::optional<LevelSpecials::Kind> special) {
    if (special)
        return std::string("ball_") + LevelSpecials::name(*special);
    static const char* kCodes[] = {
        "", "ball_blue", "ball_green", "ball_red", "ball_violet", "ball_yellow", "ball_wildcard", "ball_centerball"};
    return code >= 1 && code <= 7 ? kCodes[code] : "";
}

UIText* label(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 box, const std::string& text,
              float size, UIText::Align align = UIText::Left, Color color = kLight) {
    UIText* t = PanelKit::text(s, name, parent, pos, box, text, size, color);
    t->align = align;
    t->shrinkToFit = true;
    return t;
}

GameObject* button(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                   const std::string& caption, std::function<void()> onClick, float captionSize = 18) {
    return PanelKit::button(s, name, parent, pos, caption, PanelKit::withClick(std::move(onClick)), size, captionSize);
}

// Share of games won, rounded to a whole number: 7 of 12 is 58.3 and reads "58 %". With no games
// there is nothing to divide by, so a dash stands in.
std::string percent(int wins, int games) {
    return games > 0 ? std::to_string(static_cast<int>(std::lround(100.0 * wins / games))) + " %" : "-";
}

// The bounds are fractions: 0.41 and 0.73 read "[41-73 %]". Before the first game the default
// interval would read "[0-100 %]", so the callers leave it out while no games are played.
std::string interval(const LevelCheck::Player& p) {
    char b[48];
    std::snprintf(b, sizeof b, "[%.0f-%.0f %%]", p.interval[0] * 100, p.interval[1] * 100);
    return b;
}

std::string three(const std::array<double, 3>& v) {
    char b[64];
    std::snprintf(b, sizeof b, "%.0f / %.0f / %.0f", v[0], v[1], v[2]);
    return b;
}

}  // namespace

LevelEditor* LevelEditor::current() { return s_current; }

// Another editor may have started before this one is destroyed; the pointer is cleared only while
// it still names this one.
void LevelEditor::onDestroy() {
    if (s_current == this)
        s_current = nullptr;
}

// Centre of a cell relative to the field object. Rows run downwards, so y falls as the row grows,
// and odd rows are shifted sideways by kOddRowShift. paintAt does the reverse of this sum, so the
// two must change together.
Vector2 LevelEditor::cellPosition(int row, int col) const {
    return {kLeftX + kColumnStep * static_cast<float>(col) + (row % 2 == 1 ? kOddRowShift : 0.0f),
            -kRowStep * static_cast<float>(row)};
}

// The order matters: m_top is needed by buildField, and refresh writes into the texts and pictures
// that the build methods create. A session that is already open is left as it is, so its document
// carries over into this scene.
void LevelEditor::start() {
    s_current = this;
    if (!EditorSession::opened)
        EditorSession::open(EditorSession::level > 0 ? EditorSession::level : EditorSession::firstFreeLevel());
    Scene& s = *gameObject().scene();
    if (Camera* cam = Camera::main()) {
        // Row 0 sits just under the palette, wherever the screen's top edge is.
        const float topCanvas = EdgeAnchor::halfVisibleHeight() - 204;
        // The palette takes up the top 176 canvas units, so at 204 below the edge the centre of
        // row 0 lies 28 units under it. Without a camera m_top keeps its former value.
        m_top = cam->screenToWorldPoint(Canvas::canvasToScreen({0, topCanvas})).y;
    }
    buildField();
    GameObject* canvas = s.create("Canvas");
    canvas->addComponent<Canvas>();
    buildPalette(canvas);
    GameObject* bottom = PanelKit::node(s, "Bottom", canvas, {0, -310}, {540, 340});
    bottom->addComponent<UIImage>()->color = kPanel;
    auto* anchor = bottom->addComponent<EdgeAnchor>();
    anchor->edge = EdgeAnchor::Edge::Bottom;
    // Half the panel's height of 340, so that its lower edge meets the screen's. The palette's 88
    // is half of its 176 in the same way.
    anchor->inset = 170;
    anchor->stretchWidth = true;
    buildFields(bottom);
    buildCheckPanel(bottom);
    // Must come before refresh, which displays the error text and row found here.
    readLevel();
    refresh();
}

// Makes a cell and a ball for every place a level can have, whatever the size of the present one.
// From then on refresh only changes their pictures and colours. Everything hangs under m_field, so
// moving that one object scrolls the whole field.
void LevelEditor::buildField() {
    Scene& s = *gameObject().scene();
    m_field = s.create("Field");
    m_field->transform().setLocalPosition({0, m_top, 0});
    // A red band behind the row (or the cell) the reader's error names.
    m_errorMark = s.create("ErrorMark", m_field);
    auto* mark = m_errorMark->addComponent<SpriteRenderer>();
    mark->sprite = "dot";
    mark->color = Color(kError.r, kError.g, kError.b, 0.55f);
    mark->sortingOrder = -1;
    m_errorMark->setActive(false);
    // Both lists are in row order: the cell at row r and column c has index r * kColumns + c,
    // which refresh relies on.
    m_cells.assign(static_cast<size_t>(kRows * kColumns), nullptr);
    m_balls.assign(static_cast<size_t>(kRows * kColumns), nullptr);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const std::string n = std::to_string(r) + "," + std::to_string(c);
            GameObject* cell = s.create("Cell " + n, m_field);
            const Vector2 p = cellPosition(r, c);
            cell->transform().setLocalPosition({p.x, p.y, 0});
            auto* sr = cell->addComponent<SpriteRenderer>();
            sr->sprite = "cell";
            GameObject* ball = s.create("Ball", cell);
            auto* br = ball->addComponent<SpriteRenderer>();
            br->sortingOrder = 1;
            ball->transform().setLocalScale({0.92f, 0.92f, 1});
            m_cells[static_cast<size_t>(r * kColumns + c)] = sr;
            m_balls[static_cast<size_t>(r * kColumns + c)] = br;
        }
}

void LevelEditor::buildPalette(GameObject* canvas) {
    Scene& s = *gameObject().scene();
    GameObject* top = PanelKit::node(s, "Palette", canvas, {0, 392}, {540, 176});
    top->addComponent<UIImage>()->color = kPanel;
    auto* anchor = top->addComponent<EdgeAnchor>();
    anchor->edge = EdgeAnchor::Edge::Top;
    anchor->inset = 88;
    anchor->stretchWidth = true;

    using K = LevelSpecials::Kind;
    // Name, ball code and special of each brush. The code 6 of the specials only sets them apart
    // from the eraser's 0; which ball lies under a special is decided in paintCell. The first nine
    // entries fill the upper row of the palette and the others the lower one.
    m_brushes = {{"Blue", 1, {}},          {"Green", 2, {}},          {"Red", 3, {}},
                 {"Violet", 4, {}},        {"Yellow", 5, {}},         {"Random", 6, {}},
                 {"Centre", 7, {}},        {"Filler", 6, K::empty},   {"Eraser", 0, {}},
                 {"Light", 6, K::light},   {"Cloud", 6, K::cloud},    {"BlackHole", 6, K::black_hole},
                 {"Animal", 6, K::animal}, {"Rainbow", 6, K::rainbow}};
    // The right mouse button borrows this brush, so its index is looked up by its code instead of
    // being written down.
    for (size_t i = 0; i < m_brushes.size(); ++i)
        if (m_brushes[i].code == 0)
            m_eraser = i;
    // At 54 units against the buttons' 48 it leaves a rim of 3 units around the chosen brush;
    // refresh moves it there.
    m_brushMark = PanelKit::node(s, "Chosen", top, {0, 0}, {54, 54});
    m_brushMark->addComponent<UIImage>()->color = Color::hex(0xffd84a);
    for (size_t i = 0; i < m_brushes.size(); ++i) {
        const Brush& b = m_brushes[i];
        const int col = static_cast<int>(i < 9 ? i : i - 9);
        // Nine buttons 58 units apart run from x -232 to 232, centred on the panel. The lower row
        // starts at the left again and ends at 0 with its fifth button, which leaves the right
        // half free for the mirror.
        const Vector2 pos{-232.0f + 58.0f * static_cast<float>(col), i < 9 ? 54.0f : -4.0f};
        GameObject* o = PanelKit::node(s, b.name, top, pos, {48, 48});
        auto* img = o->addComponent<UIImage>();
        img->sprite = b.code == 0 ? "icon_close" : spriteOf(b.code, b.special);
        img->preserveAspect = true;
        o->addComponent<UIButton>()->onClick = PanelKit::withClick([this, i] {
            m_brush = i;
            refresh();
        });
        m_brushButtons.push_back(o);
    }
    // The mirror beside the specials; where the device has files of its own (the browser),
    // "Open" and "Download" on either side of it.
    const bool files = EditorSession::openFromDevice && EditorSession::download;
    // With all three buttons the spans are 26 to 86 for "Open", 89 to 185 for the mirror and 188
    // to 268 for "Download": gaps of 3 units, ending just inside the panel's edge at 270. That is
    // why the mirror is narrower and its type smaller in this case.
    GameObject* mirror = button(
        s, "Mirror", top, files ? Vector2{137, -4} : Vector2{148, -4}, files ? Vector2{96, 46} : Vector2{100, 46},
        "Mirror",
        [this] {
            m_mirror = !m_mirror;
            refresh();
        },
        files ? 15.0f : 18.0f);
    if (files) {
        button(
            s, "Open", top, {56, -4}, {60, 46}, "Open", [] { EditorSession::openFromDevice(); }, 15);
        button(
            s, "Download", top, {228, -4}, {80, 46}, "Download", [] { EditorSession::downloadFiles(); }, 13);
    }
    // Kept because refresh writes the on or off state into the caption.
    m_mirrorText = mirror->getComponentInChildren<UIText>();
    m_title = label(s, "Title", top, {-120, -46}, {290, 24}, "", 17);
    m_status = label(s, "Status", top, {140, -46}, {250, 24}, "", 15, UIText::Right);
    m_errorText = label(s, "Error", top, {0, -71}, {520, 24}, "", 16, UIText::Left, kError);
}

// Builds the rows of numbers and the action buttons. A field reads and writes the session through
// its own get and set, so the buttons, typing and the repaint handle all fields alike, without
// knowing what a field stands for.
void LevelEditor::buildFields(GameObject* panel) {
    Scene& s = *gameObject().scene();
    auto number = [](int v) { return std::to_string(v); };
    // Each entry gives name, step, least and greatest value, then how to read, write and show it.
    // The names matter beyond the display: changeValue and type compare them with "Seeds" and
    // "Mode".
    m_fields = {
        {"Mode", 1, 0, 2, [] { return static_cast<int>(EditorSession::doc.mode); },
         [](int v) { EditorSession::doc.mode = static_cast<ModeGame>(v); },
         [](int v) { return std::string(modeName(static_cast<ModeGame>(v))); }},
        {"Moves", 1, 1, 999, [] { return EditorSession::doc.moves; }, [](int v) { EditorSession::doc.moves = v; },
         number},
        {"Colours", 1, 1, 5, [] { return EditorSession::doc.colorLimit; },
         [](int v) { EditorSession::doc.colorLimit = v; }, number},
        {"Star1", 100, 0, 999990, [] { return EditorSession::doc.stars[0]; },
         [](int v) { EditorSession::doc.stars[0] = v; }, number},
        {"Star2", 100, 0, 999990, [] { return EditorSession::doc.stars[1]; },
         [](int v) { EditorSession::doc.stars[1] = v; }, number},
        {"Star3", 100, 0, 999990, [] { return EditorSession::doc.stars[2]; },
         [](int v) { EditorSession::doc.stars[2] = v; }, number},
        {"Seeds", 5, 1, EditorSession::mostSeeds, [] { return EditorSession::seeds; },
         [](int v) { EditorSession::seeds = v; }, number},
    };
    // Matched to m_fields by position, so a field added or moved above needs the same change here;
    // a missing caption would be read past the end of the array.
    const char* captions[] = {"Mode", "Moves", "Colours", "1 star", "2 stars", "3 stars", "Check seeds"};
    for (size_t i = 0; i < m_fields.size(); ++i) {
        Field& f = m_fields[i];
        const float y = 112 - 38.0f * static_cast<float>(i);
        GameObject* row = PanelKit::node(s, f.name, panel, {-140, y}, {250, 36});
        label(s, "Caption", row, {-72, 0}, {106, 30}, captions[i], 16);
        button(
            s, "Minus", row, {10, 0}, {40, 34}, "-",
            [this, i] {
                Field& g = m_fields[i];
                // Going past a limit is harmless, because changeValue clamps: Moves at 1 less 1
                // comes back as 1 and counts as no change.
                changeValue(g, g.get() - g.step);
            },
            24);
        GameObject* value = PanelKit::node(s, "Value", row, {68, 0}, {72, 32});
        f.back = value->addComponent<UIImage>();
        f.back->color = Color::hex(0x172330);
        value->addComponent<UIButton>()->onClick = PanelKit::withClick([this, i] {
            // A second click on the same value lets it go again. The choice decides which field
            // type writes to.
            m_chosen = m_chosen == static_cast<int>(i) ? -1 : static_cast<int>(i);
            refresh();
        });
        f.value = label(s, "Text", value, {0, 0}, {68, 30}, "", 17, UIText::Center);
        button(
            s, "Plus", row, {126, 0}, {40, 34}, "+",
            [this, i] {
                Field& g = m_fields[i];
                changeValue(g, g.get() + g.step);
            },
            24);
    }
    // The buttons along the top of the lower panel.
    struct Action {
        const char* name;
        std::function<void()> run;
    };
    const Action actions[] = {
        {"Undo",
         [this] {
             // Only a step that was really taken calls for reading the level again and repainting.
             if (EditorSession::undo())
                 changed();
         }},
        {"Redo",
         [this] {
             if (EditorSession::redo())
                 changed();
         }},
        {"Save",
         [this] {
             std::string message;
             EditorSession::save(message);
             // Stays readable after changed, since refresh leaves m_status alone; it lasts until
             // another action writes there.
             m_status->text = message;
             changed();
         }},
        {"Reload",
         [this] {
             EditorSession::reload();
             m_status->text = "read " + std::to_string(EditorSession::level) + ".txt again";
             changed();
         }},
        {"Test",
         [this] {
             // The game would only show its error panel.
             if (m_error.empty())
                 EditorSession::startTest();
             else
                 m_status->text = "the level does not read: nothing to test";
         }},
        {"Check",
         [this] {
             // One button starts and stops: while a check runs, a press ends it. The level itself
             // is untouched either way, so refresh is enough and the reader need not run.
             if (EditorSession::check && EditorSession::check->poll().running) {
                 EditorSession::check->stop();
             } else {
                 std::string message;
                 EditorSession::startCheck(message);
                 if (!message.empty())
                     m_status->text = message;
             }
             refresh();
         }},
        {"Up", [this] { scrollBy(-5); }},
        {"Down", [this] { scrollBy(5); }},
    };
    for (size_t i = 0; i < std::size(actions); ++i) {
        // Eight buttons of 64 units, 67.4 apart, reach from -268 to about 268 on a panel whose
        // reference width is 540.
        GameObject* b = button(s, actions[i].name, panel, {-236.0f + 67.4f * static_cast<float>(i), 148}, {64, 38},
                               actions[i].name, actions[i].run, 16);
        // refreshCheck turns this caption into "Stop" while a check runs.
        if (std::string(actions[i].name) == "Check")
            m_checkCaption = b->getComponentInChildren<UIText>();
    }
}

// Lays out the progress bar, nine lines of text and the button that takes over the derived stars.
// refreshCheck addresses the lines by number, so their order here is part of its meaning.
void LevelEditor::buildCheckPanel(GameObject* panel) {
    Scene& s = *gameObject().scene();
    GameObject* box = PanelKit::node(s, "Results", panel, {138, -10}, {256, 270});
    box->addComponent<UIImage>()->color = Color::hex(0x172330, 0.8f);
    GameObject* bar = PanelKit::node(s, "Progress", box, {0, 116}, {240, 14});
    bar->addComponent<UIImage>()->color = Color::hex(0x0d141c);
    GameObject* fill = PanelKit::node(s, "Fill", bar, {0, 0}, {240, 14});
    m_progress = fill->addComponent<UIImage>();
    m_progress->color = Color::hex(0x6fd36a);
    // The flags, last, sit below "Use these" and inside the box.
    const float ys[] = {96, 74, 54, 34, 14, -6, -26, -46, -110};
    for (size_t i = 0; i < std::size(ys); ++i) {
        UIText* t = label(s, "Line" + std::to_string(i), box, {0, ys[i]}, {244, i + 1 == std::size(ys) ? 50.0f : 20.0f},
                          "", 14);
        // This line holds several lines of text broken beforehand, so it keeps its type size
        // instead of shrinking to fit.
        if (i + 1 == std::size(ys))
            t->shrinkToFit = false;
        m_checkLines.push_back(t);
    }
    m_useThese = button(
        s, "UseThese", box, {70, -68}, {100, 26}, "Use these",
        [this] {
            // The report is read afresh at the click, as it may have changed since the button
            // appeared.
            const LevelCheck::Report* r = EditorSession::pollCheck();
            if (!r || !r->stars)
                return;
            // Has to come before the new thresholds are written, so that Undo can bring back the
            // old ones.
            EditorSession::remember();
            EditorSession::doc.stars = *r->stars;
            changed();
        },
        15);
}

void LevelEditor::setProgress(float part) {
    // A plain bar filled from the left: its box grows with the games played.
    constexpr float kWidth = 240;
    part = std::clamp(part, 0.0f, 1.0f);
    // Size and place change together to hold the left end still. At a part of 0.25 the box is 60
    // wide and its centre moves to -90, so it covers -120 to -60, starting at the bar's left end.
    UIRect::of(m_progress->gameObject()).size = {kWidth * part, 14};
    m_progress->transform().setLocalPosition({-kWidth * (1 - part) * 0.5f, 0, 0});
}

// Common path of the step buttons and of typing. The value is clamped first and compared
// afterwards, so pressing on at a limit leaves no empty step in the undo list.
void LevelEditor::changeValue(Field& f, int value) {
    value = std::clamp(value, f.min, f.max);
    if (value == f.get())
        return;
    // The number of seeds belongs to the session and not to the level, so changing it is no undo
    // step.
    const bool levelValue = f.name != "Seeds";
    if (levelValue)
        EditorSession::remember();
    f.set(value);
    changed();
}

// Writes a typed value into the chosen field and tells whether it was accepted. Unlike the step
// buttons it refuses a value out of range instead of clamping it. Typing the value already there
// is accepted but changes nothing.
bool LevelEditor::type(const std::string& text) {
    if (m_chosen < 0)
        return false;
    Field& f = m_fields[static_cast<size_t>(m_chosen)];
    int value = 0;
    // The words are those modeName shows; the plain numbers 0 to 2 work too, through the branch
    // below.
    if (f.name == "Mode" && (text == "hanging" || text == "round" || text == "animals")) {
        value = text == "hanging" ? 0 : text == "round" ? 1 : 2;
    } else {
        // Catches anything after the number: "12" fills one item and passes, "12x" fills two and
        // is refused, and "x" fills none.
        char extra = 0;
        if (std::sscanf(text.c_str(), "%d%c", &value, &extra) != 1)
            return false;
    }
    if (value < f.min || value > f.max)
        return false;
    changeValue(f, value);
    return true;
}

// Scrolls by rows, downwards when positive. The limit keeps the level's last four rows in reach at
// the top: 30 rows allow 0 to 26, and a level of four rows or fewer does not scroll.
void LevelEditor::scrollBy(float rows) {
    // The size becomes a float before the subtraction; as an unsigned number it would wrap round
    // for fewer than four rows.
    const float last = std::max(0.0f, static_cast<float>(EditorSession::doc.grid.size()) - 4.0f);
    m_scroll = std::clamp(m_scroll + rows, 0.0f, std::max(last, 0.0f));
    m_field->transform().setLocalPosition({0, m_top + m_scroll * kRowStep, 0});
}

// Puts the current brush on one cell. It neither records an undo step nor repaints; update does
// both around it, once for a whole stroke and for each changed frame.
void LevelEditor::paintCell(int row, int col) {
    LevelDocument& d = EditorSession::doc;
    const Brush& b = m_brushes[m_brush];
    if (b.code == 0) {
        // Painting below the last row adds rows, so the eraser must not set a cell there. The
        // special is removed in any case.
        if (row < static_cast<int>(d.grid.size()))
            d.setCell(row, col, 0);
        d.setSpecial(row, col, std::nullopt);
        return;
    }
    if (b.special) {
        // A special takes the place of a ball: an empty cell gets a ball of a drawn colour under it.
        const int code = d.cell(row, col);
        // A ball with code 1 to 6 stays under the special. An empty cell, and also a centre ball
        // with code 7, becomes 6.
        if (code < 1 || code > 6)
            d.setCell(row, col, 6);
        d.setSpecial(row, col, b.special);
        return;
    }
    d.setCell(row, col, b.code);
    // A special left behind would go on hiding the new ball, since spriteOf prefers it.
    d.setSpecial(row, col, std::nullopt);
}

// Finds the cell under a screen point and paints it, and its mirror too when that is on. The
// eraser of the right button comes through here as well, so it is mirrored in the same way.
void LevelEditor::paintAt(Vector2 screen) {
    Camera* cam = Camera::main();
    if (!cam)
        return;
    const Vector3 w = cam->screenToWorldPoint(screen);
    // Measured from the field object, so the scroll is already accounted for.
    const float y = w.y - m_field->transform().position().y;
    const int row = static_cast<int>(std::lround(-y / kRowStep));
    if (row < 0 || row >= kRows)
        return;
    // The row has to be known by now, because the sideways shift depends on whether it is odd.
    const float x = w.x - kLeftX - (row % 2 == 1 ? kOddRowShift : 0.0f);
    // Rounds to the nearest centre: a point 0.4 of a step left of column 0 still counts as column
    // 0, while one 0.6 left gives -1 and is turned away below.
    const int col = static_cast<int>(std::lround(x / kColumnStep));
    if (col < 0 || col >= kColumns || std::fabs(x - kColumnStep * static_cast<float>(col)) > kColumnStep * 0.5f)
        return;
    paintCell(row, col);
    if (m_mirror) {
        // Left-right about the middle of the field: an odd row is shifted half a cell, so its
        // mirror is one column further in; its last cell mirrors itself.
        const int other = row % 2 == 1 ? (col == kColumns - 1 ? col : kColumns - 2 - col) : kColumns - 1 - col;
        // A cell that is its own mirror has been painted already.
        if (other != col)
            paintCell(row, other);
    }
}

// Handles one frame of input. A left stroke and a right-button erasure each follow the same
// course: remember at the press, paint while held, and at the end let the session drop the step if
// nothing changed. A whole drag is therefore one undo step.
void LevelEditor::update() {
    if (EditorSession::takeOutsideChange()) {
        m_status->text = "opened " + std::to_string(EditorSession::level) + ".txt from the device";
        changed();
    }
    const Vector2 p = Input::pointerPosition();
    if (Input::pointerDown() && !UI::isPointerOverElement()) {
        m_stroke = true;
        // Taken before the first cell is painted, so that the step holds the level as it was
        // before the stroke.
        EditorSession::remember();
    }
    // A drag over the palette or the lower panel paints nothing under them.
    if (m_stroke && (Input::pointerHeld() || Input::pointerDown()) && !UI::isPointerOverElement()) {
        // Reading the level and repainting all cells is needed only when a cell really changed,
        // not for each frame in which the pointer rests on a painted one.
        const LevelDocument before = EditorSession::doc;
        paintAt(p);
        if (!before.sameLevel(EditorSession::doc))
            changed();
    }
    // Does not ask where the pointer is, so a stroke that began on the field also ends when
    // released over a panel.
    if (m_stroke && Input::pointerUp()) {
        m_stroke = false;
        EditorSession::forgetIfUnchanged();
    }
    // The right button erases, whatever the brush.
    if (Input::secondaryDown() && !m_stroke && !UI::isPointerOverElement()) {
        // An erasure does not begin during a left stroke, whose undo step is still open.
        m_erasing = true;
        EditorSession::remember();
    }
    if (m_erasing && (Input::secondaryHeld() || Input::secondaryDown()) && !UI::isPointerOverElement()) {
        const size_t brush = m_brush;
        m_brush = m_eraser;
        const LevelDocument before = EditorSession::doc;
        paintAt(p);
        // Put back before changed runs, or the palette would mark the eraser as the chosen brush.
        m_brush = brush;
        if (!before.sameLevel(EditorSession::doc))
            changed();
    }
    // Asks whether the button is still held instead of waiting for its release, so the erasure
    // ends even if that moment was missed.
    if (m_erasing && !Input::secondaryHeld()) {
        m_erasing = false;
        EditorSession::forgetIfUnchanged();
    }
    // Two rows for each notch; a positive turn moves towards row 0.
    if (float notches = Input::wheel(); notches != 0)
        scrollBy(-notches * 2);
    if (Input::keyDown(Key::Up))
        scrollBy(-1);
    if (Input::keyDown(Key::Down))
        scrollBy(1);
    if (Input::keyDown(Key::PageUp))
        scrollBy(-8);
    if (Input::keyDown(Key::PageDown))
        scrollBy(8);
    // Runs in every frame so that results show as they arrive; the rest of the display waits for
    // refresh.
    refreshCheck();
}

// To be called after the document or another shown value was altered. The reader goes first
// because refresh displays what it found.
void LevelEditor::changed() {
    readLevel();
    refresh();
}

// Fills m_error, m_errorRow and m_errorCol. The reader stops at its first error, so a second one
// shows up only after the first is mended. Only LevelError is caught; other exceptions pass on to
// the caller.
void LevelEditor::readLevel() {
    // The game's own reader on the level as it would be saved: its first error is shown where it is.
    const LevelDocument& d = EditorSession::doc;
    const std::string txtName = std::to_string(EditorSession::level) + ".txt";
    const std::string specName = std::to_string(EditorSession::level) + ".specials";
    const std::string text = d.levelText();
    const std::string specials = d.specialsText();
    m_error.clear();
    // Cleared before the attempt, so a level that reads well leaves no old mark; -1 means no place
    // is known.
    m_errorRow = m_errorCol = -1;
    try {
        LevelData::checkPlayable(LevelData::ProcessGameText(text, txtName), txtName);
        // In the animals mode the specials are read even when there would be no file, as empty
        // text, so that the reader can object to their absence.
        if (d.hasSpecialsFile() || d.mode == ModeGame::Animals)
            LevelSpecials::read(d.hasSpecialsFile() ? specials : "", specName);
    } catch (const LevelError& e) {
        m_error = e.what();
        int line = 0;
        const size_t at = m_error.find(" line ");
        if (at != std::string::npos)
            line = std::atoi(m_error.c_str() + at + 6);
        // rfind with position 0 tests only the beginning of the message: the file name there tells
        // which of the two texts the line number belongs to. A line outside the grid yields no
        // row, and the text is then shown without a mark.
        if (line > 0 && m_error.rfind(txtName, 0) == 0) {
            if (auto row = LevelDocument::gridRowOfLine(text, line))
                m_errorRow = *row;
        } else if (m_error.find("empty cells in the top row") != std::string::npos) {
            m_errorRow = 0;  // the free top cells whose stars would win at once
        } else if (line > 0 && m_error.rfind(specName, 0) == 0) {
            // The row and column the specials line names.
            size_t start = 0;
            for (int n = 1; n < line && start != std::string::npos; ++n) {
                start = specials.find('\n', start);
                if (start != std::string::npos)
                    ++start;
            }
            if (start != std::string::npos) {
                char kind[32];
                int r = 0, c = 0;
                // At most 31 characters go into the 32 of `kind`, leaving room for the closing
                // zero. Row and column are taken only when all three items were read.
                if (std::sscanf(specials.c_str() + start, "%31s %d %d", kind, &r, &c) == 3) {
                    m_errorRow = r;
                    m_errorCol = c;
                }
            }
        }
    }
}

// Copies the session and the editor's own state into the objects on screen and changes neither. It
// may therefore be called at any time after start has built them.
void LevelEditor::refresh() {
    const LevelDocument& d = EditorSession::doc;
    const int rows = static_cast<int>(d.grid.size());
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const size_t i = static_cast<size_t>(r * kColumns + c);
            // Rows below the level's last one are dim: painting there adds rows.
            m_cells[i]->color = r < rows ? Color::white() : Color(1, 1, 1, 0.35f);
            // Asked for all kRows rows, so cell and specialAt must also answer for rows the level
            // does not have.
            m_balls[i]->sprite = spriteOf(d.cell(r, c), d.specialAt(r, c));
        }
    // The row may come straight from the text of a faulty specials line, so it can lie outside the
    // field; then no mark is shown.
    m_errorMark->setActive(m_errorRow >= 0 && m_errorRow < kRows);
    if (m_errorRow >= 0 && m_errorRow < kRows) {
        // The "dot" picture is 0.18 units across: scaled to a row, or to one cell.
        const bool cell = m_errorCol >= 0 && m_errorCol < kColumns;
        // A whole row is marked from the middle of the field at x 0; cellPosition supplies only
        // the height there.
        const Vector2 at = cell ? cellPosition(m_errorRow, m_errorCol) : Vector2{0.0f, cellPosition(m_errorRow, 0).y};
        m_errorMark->transform().setLocalPosition({at.x, at.y, 0});
        // One cell gives an x scale of 0.72 / 0.18 = 4, a whole row 7.9 / 0.18, about 43.9.
        m_errorMark->transform().setLocalScale({(cell ? 0.72f : 7.9f) / 0.18f, 0.62f / 0.18f, 1});
    }
    for (size_t i = 0; i < m_brushButtons.size(); ++i)
        if (i == m_brush)
            m_brushMark->transform().setLocalPosition(m_brushButtons[i]->transform().localPosition());
    m_mirrorText->text = m_mirror ? "Mirror on" : "Mirror off";
    for (size_t i = 0; i < m_fields.size(); ++i) {
        Field& f = m_fields[i];
        f.value->text = f.show(f.get());
        f.back->color = static_cast<int>(i) == m_chosen ? Color::hex(0x3d6e9e) : Color::hex(0x172330);
    }
    m_title->text = "Level " + std::to_string(EditorSession::level) + ": " + modeName(d.mode) + ", " +
                    std::to_string(rows) + (rows == 1 ? " row" : " rows") + ", " + std::to_string(d.specials.size()) +
                    " specials";
    m_errorText->text = m_error;
    refreshCheck();
}

// Writes the latest report into the numbered lines of the results box. It is called from update in
// each frame and from refresh, and takes its data from pollCheck each time.
void LevelEditor::refreshCheck() {
    const LevelCheck::Report* r = EditorSession::pollCheck();
    auto line = [&](size_t i, const std::string& text) { m_checkLines[i]->text = text; };
    m_checkCaption->text = r && r->running ? "Stop" : "Check";
    // A report that neither runs nor is finished and has no error counts as no check at all, so
    // the explanation appears instead of zeros.
    if (!r || (!r->running && !r->finished && r->error.empty())) {
        line(0, "Not checked yet.");
        for (size_t i = 1; i < m_checkLines.size(); ++i)
            line(i, "");
        line(m_checkLines.size() - 1,
             NoticePanel::wrapped("Check plays the level " + std::to_string(EditorSession::seeds) +
                                      " times each: the strong player within the moves and with "
                                      "unlimited moves, and random shots.",
                                  27));
        setProgress(0);
        m_useThese->setActive(false);
        return;
    }
    // The total can still be 0 early in a check; the bar then stays empty instead of dividing by
    // it.
    setProgress(r->total > 0 ? static_cast<float>(r->done) / static_cast<float>(r->total) : 0);
    // The third case is left for a check that ended with an error, as the branch above has dealt
    // with the one without.
    line(0, (r->running    ? "Checking: "
             : r->finished ? "Checked: "
                           : "Stopped: ") +
                std::to_string(r->done) + " of " + std::to_string(r->total) + " games" + r->note);
    line(1, "Strong player: " + percent(r->strong.wins, r->strong.games) + " " +
                (r->strong.games > 0 ? interval(r->strong) : "") + " of " + std::to_string(r->strong.games));
    line(2, r->noviceKnown ? "Novice player: " + percent(r->novice.wins, r->novice.games) + " " +
                                 (r->novice.games > 0 ? interval(r->novice) : "")
                           : "Novice player: not in this build yet");
    line(3, "Random shots: " + percent(r->random.wins, r->random.games) + " of " + std::to_string(r->random.games));
    line(4, "Shots to win 10/50/90 %: " + three(r->shots));
    line(5, "Score 10/50/90 %: " + three(r->score));
    line(6, r->stars ? "Stars it derives: " + std::to_string((*r->stars)[0]) + " / " + std::to_string((*r->stars)[1]) +
                           " / " + std::to_string((*r->stars)[2])
                     : "Stars it derives: no win yet");
    // Shown only while there are thresholds to take over, possibly before the check has finished.
    m_useThese->setActive(r->stars.has_value());
    // Compared with the level as it is now, so undoing back to the checked state takes the warning
    // away again.
    const bool stale = EditorSession::checked && !EditorSession::checked->sameLevel(EditorSession::doc);
    line(7, stale ? "The level changed since this check." : "");
    std::string notes;
    if (!r->error.empty())
        notes += r->error + ".\n";
    if (!r->formatError.empty())
        notes += NoticePanel::wrapped(r->formatError, 27) + "\n";
    // The "format" flag is passed over because the reader's own message, added above, says more
    // than its general sentence.
    for (const std::string& f : r->flags)
        if (f != "format")
            notes += NoticePanel::wrapped(LevelCheck::sentence(f), 27) + "\n";
    // Said only at the end; during a run an empty list may still fill.
    if (r->finished && notes.empty())
        notes = "No flags: nothing stands out.";
    line(8, notes);
}

// The editor's state as JSON. It reads the chosen brush and the status text, so start must have
// run. "error_row" is -1 when no row is marked.
nlohmann::json LevelEditor::describe() const {
    const LevelDocument& d = EditorSession::doc;
    nlohmann::json j{{"level", EditorSession::level},
                     {"mode", modeName(d.mode)},
                     {"moves", d.moves},
                     {"colour_limit", d.colorLimit},
                     {"stars", d.stars},
                     {"rows", d.grid.size()},
                     {"specials", d.specials.size()},
                     {"brush", m_brushes[m_brush].name},
                     {"mirror", m_mirror},
                     {"seeds", EditorSession::seeds},
                     {"chosen", m_chosen >= 0 ? nlohmann::json(m_fields[static_cast<size_t>(m_chosen)].name) : nullptr},
                     {"undo", EditorSession::undoSteps.size()},
                     {"redo", EditorSession::redoSteps.size()},
                     {"error", m_error},
                     {"error_row", m_errorRow},
                     {"status", m_status->text}};
    nlohmann::json grid = nlohmann::json::array();
    for (const auto& row : d.grid) {
        std::string line;
        // One digit for each cell, so a row of 1, 0 and 6 becomes "106". This holds for codes 0 to
        // 9.
        for (int code : row)
            line += static_cast<char>('0' + code);
        grid.push_back(line);
    }
    j["grid"] = grid;
    // Without a check the "check" entry is absent altogether. Its games and wins are those of the
    // strong player, and "derived_stars" is null until thresholds exist.
    if (const LevelCheck::Report* r = EditorSession::check ? &EditorSession::check->poll() : nullptr) {
        nlohmann::json c{{"running", r->running},
                         {"finished", r->finished},
                         {"done", r->done},
                         {"total", r->total},
                         {"games", r->strong.games},
                         {"wins", r->strong.wins},
                         {"interval", r->strong.interval},
                         {"novice_known", r->noviceKnown},
                         {"shots", r->shots},
                         {"score", r->score},
                         {"flags", r->flags},
                         {"error", r->error}};
        c["derived_stars"] = r->stars ? nlohmann::json(*r->stars) : nlohmann::json(nullptr);
        j["check"] = c;
    }
    return j;
}

}  // namespace bs
