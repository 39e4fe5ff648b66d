/*
 * Turns a level file into a playable field and then keeps that field moving. At start the level
 * text is read into LevelData, a grid of empty cells is laid out, balls and specials are placed at
 * the positions of those cells, and finally the balls are linked and registered with the cells
 * they sit in. That order matters, because each step reads what the one before left behind. During
 * play the same object makes new balls, adds cell rows and scrolls the field; the scroll also
 * moves the game state on when it ends.
 */
#include "field/creatorBall.h"

#include <algorithm>

#include "field/FieldHooks.h"
#include "field/Grid.h"
#include "field/Layer.h"
#include "field/LevelData.h"
#include "field/LevelError.h"
#include "field/LevelSpecials.h"
#include "field/LockLevelRounded.h"
#include "field/ObjectNames.h"
#include "field/PlayState.h"
#include "platform/tween/Animator.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/StoreKeys.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/core/Time.h"
#include "platform/ui/UIText.h"

namespace bs {

namespace {
constexpr int kCellRows = LevelData::cellRows;

// Draws a key from 0 to size - 1, so an even draw needs keys without gaps. With keys 0, 1 and 3 a
// draw of 2 finds nothing and the first entry is used instead.
BallColor drawFrom(const std::map<int, BallColor>& dict) {
    if (dict.empty()) return BallColor::yellow;
    int k = Random::range(0, static_cast<int>(dict.size()) - 1);
    auto it = dict.find(k);
    return it != dict.end() ? it->second : dict.begin()->second;
}

/// A colour for a new ball: from the set given, else the level's colours in play, else yellow.
BallColor drawColour(const std::map<int, BallColor>& preferred) {
    if (!preferred.empty()) return drawFrom(preferred);
    return drawFrom(LevelData::colorsDict);
}
}  // namespace

// Records, logs and shows the error but does not stop anything itself: start() returns right after
// calling it, which leaves the later build steps undone.
void creatorBall::fail(const std::string& message) {
    buildError = message;
    Log::error(message);
    // Tell the player: the error panel offers a way back.
    Scene& s = Scene::current();
    if (GameObject* canvas = s.findRequired(ObjectNames::Canvas))
        if (Transform* panel = canvas->transform().findRequired(ObjectNames::LevelError)) {
            panel->gameObject().setActive(true);
            if (Transform* t = panel->findRequired(ObjectNames::Message))
                if (auto* label = t->gameObject().getComponent<UIText>()) label->text = message;
        }
}

void creatorBall::start() {
    Instance = gameObject().getRef<creatorBall>();
    // Set before any level work, since createBall and CreateEmptyBall return null while `ball` is
    // null.
    ball = ball_hd;
    bug = bug_hd;
    // This scale doubles as the grid's spacing: cellLocalPosition reads it back as 0.67 per column
    // and 0.58 per row, so it has to be set before the first cell is made.
    if (thePrefab) thePrefab->transform().setLocalScale({0.67f, 0.58f, 1});
    Scene& s = Scene::current();
    if (GameObject* b = s.findRequired(ObjectNames::BallHolder)) Meshes = b->ref();
    std::vector<LevelSpecials::Entry> specials;
    try {
        LoadLevel();
        // Asked for after LoadLevel, which sets the current level; the stored number is only the
        // fallback.
        const std::optional<int> playing = FieldHooks::currentLevel();
        specials = LevelSpecials::load(playing ? *playing : PlayerPrefs::getInt(StoreKeys::OpenLevel, 1));
    } catch (const LevelError& e) {
        fail(e.what());
        return;
    } catch (const std::exception& e) {
        // A LevelError's text is shown as it stands; other exceptions get a prefix saying what was
        // being done.
        fail(std::string("level could not be read: ") + e.what());
        return;
    }
    GameObject* meshes = s.findRequired(ObjectNames::MeshesHolder);
    if (LevelData::mode != ModeGame::Vertical && LevelData::mode != ModeGame::Animals) {
        if (GameObject* top = s.findRequired(ObjectNames::TopBorder)) {
            // Detached so that the border no longer moves with its former parent.
            top->transform().setParent(nullptr, true);
            if (auto* sr = top->getComponent<SpriteRenderer>()) sr->setEnabled(false);
        }
        if (meshes) {
            meshes->transform().setPosition(meshes->transform().position() + Vector3{0, 3, 0});
            meshes->addComponent<LockLevelRounded>();
        }
    }
    // Has to come before LoadMap, which takes each ball's position from its cell.
    createMesh();
    try {
        LoadMap(LevelData::map.data());
        // Specials go in after the map's balls. The target total is replaced only when place()
        // returns a number.
        if (std::optional<int> animals = LevelSpecials::place(*this, specials))
            FieldHooks::setTotalTargets(*animals);
    } catch (const LevelError& e) {
        fail(e.what());
        return;
    }
    // The goal panel (at once, or after the opening scroll) only for a level that was built:
    // a broken one shows its error panel alone.
    if (LevelData::mode != ModeGame::Vertical && LevelData::mode != ModeGame::Animals)
        PlayState::set(GameState::PreTutorial);
    else
        MoveUpDownCor(false);
    FieldHooks::connectNearBallsGlobal();
    // Runs once the balls exist, because it finds them by their colliders.
    getBallsForMesh();
    ShowBugs();
}

void creatorBall::LoadLevel() {
    int n = PlayerPrefs::getInt(StoreKeys::OpenLevel, 0);
    // A missing entry and a stored 0 both open level 1.
    if (n == 0) n = 1;
    FieldHooks::setCurrentLevel(n);
    LoadDataFromLocal(n);
}

// The result is true whenever the call returns; a level that cannot be read is reported by an
// exception, which start() catches.
bool creatorBall::LoadDataFromLocal(int currentLevel) {
    std::string text = LevelData::ReadLevelText(currentLevel);
    ProcessGameDataFromString(text, LevelData::levelFileName(currentLevel));
    return true;
}

void creatorBall::ProcessGameDataFromString(const std::string& mapText, const std::string& source) {
    LevelHeader h = LevelData::ProcessGameText(mapText, source);
    // Checked before the header is copied, so a level that is refused leaves maxCols, maxRows and
    // limitType as they were.
    LevelData::checkPlayable(h, source);
    maxCols = h.maxCols;
    maxRows = h.maxRows;
    limitType = h.limitType;
}

// Odd rows shift right by offsetStep, giving the staggered packing. With the builder at the
// origin, row 3, column 2 is at x = 2 * 0.67 + 0.33 = 1.67 and y = -3 * 0.58 = -1.74.
Vector3 creatorBall::cellLocalPosition(int row, int col) const {
    Vector3 p = transform().position();
    Vector3 sc = thePrefab ? thePrefab->transform().localScale() : Vector3{0.67f, 0.58f, 1};
    float s = (row % 2 == 1) ? offsetStep : 0.0f;
    return {p.x + sc.x * static_cast<float>(col) + s, p.y - sc.y * static_cast<float>(row), p.z};
}

// Fills `squares` row by row, the order GetSquare's index arithmetic depends on. Without a
// template or a holder it leaves the field without cells.
void creatorBall::createMesh() {
    Scene& s = Scene::current();
    GameObject* meshes = s.findRequired(ObjectNames::MeshesHolder);
    if (!thePrefab || !meshes) return;
    m_cellHolder = meshes->ref();
    squares.clear();
    squares.reserve(static_cast<size_t>(kCellRows * columns));
    for (int j = 0; j < kCellRows; ++j) {
        for (int i = 0; i < columns; ++i) {
            GameObject* cell = makeCell(*meshes, j, i, static_cast<int>(squares.size()) + 1);
            // getBallsForMesh finds the cells by this tag.
            cell->setTag("Mesh");
            squares.push_back(cell->ref());
            // Ends as the index of the last row built, from which AddMesh continues.
            lastRow = j;
        }
    }
    OffGridColliders();
}

GameObject* creatorBall::makeCell(GameObject& meshes, int row, int col, int number) {
    Scene& s = Scene::current();
    GameObject* cell = s.instantiate(*thePrefab, transform().position(), transform().rotation());
    cell->transform().setParent(&meshes.transform(), true);
    // The local position is set after parenting; set earlier, it would be relative to the wrong
    // parent.
    cell->transform().setLocalPosition(cellLocalPosition(row, col));
    // Numbers start at 1 and follow the index in `squares`: row 2, column 3 is index 25, so its
    // name ends in 26.
    cell->setName(cell->name() + std::to_string(number));
    // The same odd-row test as in cellLocalPosition; the two must agree.
    if (auto* g = cell->getComponent<Grid>()) g->offset = (row % 2 == 1) ? offsetStep : 0.0f;
    return cell;
}

GameObject* creatorBall::GetSquare(int row, int col) const {
    long idx = static_cast<long>(columns) * row + col;
    // The column is checked on its own because the index alone would not catch it: row 0, column
    // 11 would give index 11, the first cell of row 1.
    if (row < 0 || col < 0 || col >= columns || idx >= static_cast<long>(squares.size())) return nullptr;
    return squares[static_cast<size_t>(idx)].get();
}

// `pMap` must hold rows * columns codes in row order. A code of 1 or more is cast to a BallColor,
// and a 0 in the top row of a Vertical level places a star; other codes leave the cell empty.
void creatorBall::LoadMap(const int* pMap) {
    Scene& s = Scene::current();
    bool rounded = LevelData::mode == ModeGame::Rounded;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            int code = pMap[r * columns + c];
            // Rounded levels sit lower in the grid by a fixed number of rows, so a ball far down
            // the map can run out of cells; that case throws below.
            int cellRow = rounded ? r + LevelData::roundRowOffset : r;
            if (code >= 1) {
                GameObject* cell = GetSquare(cellRow, c);
                if (!cell)
                    throw LevelError(LevelData::levelFileName(FieldHooks::currentLevel().value_or(0)) +
                                     ": the ball in row " + std::to_string(r) + ", column " +
                                     std::to_string(c) + " needs cell row " + std::to_string(cellRow) +
                                     ", past the last row of the field (" + std::to_string(kCellRows - 1) + ")");
                // Passes the map row, not the cell row, since createBall uses row 0 to recognise
                // targets.
                createBall(cell->transform().position(), static_cast<BallColor>(code), false, r);
            } else if (code == 0 && LevelData::mode == ModeGame::Vertical && r == 0) {
                if (GameObject* tmpl = Templates::get("Prefabs/TargetStar"))
                    if (GameObject* cell = GetSquare(0, c))
                        s.instantiate(*tmpl, cell->transform().position(), Quaternion::identity());
            }
        }
    }
}

// Makes either a waiting ball (`newball`) or a ball fixed in the field. Both start from the same
// copy, painted and tagged with the colour; the branches at the end then set up physics and
// parenting for the role.
GameObject* creatorBall::createBall(Vector3 vec, BallColor color, bool newball, int row) {
    if (!ball) return nullptr;
    Scene& s = Scene::current();
    if (color == BallColor::random) color = drawFrom(LevelData::colorsDict);
    // A waiting ball's requested colour is overridden by one drawn from the field, unless no field
    // colours are known.
    if (newball && !FieldHooks::fieldColours().empty()) {
        if (PlayState::get() == GameState::Playing) {
            // Recounted first so that the draw reflects the balls now left. If the recount finds
            // none, drawColour falls back to the level's colours.
            FieldHooks::recountColours();
            color = drawColour(FieldHooks::fieldColours());
        } else {
            color = drawColour(LevelData::colorsDict);
        }
    }
    GameObject* b = s.instantiate(*ball, transform().position(), transform().rotation());
    // Only x and y come from the caller; the depth stays that of the template.
    b->transform().setPosition({vec.x, vec.y, ball->transform().localPosition().z});
    FieldHooks::paintBall(*b, color);
    if (GameObject* parent = Meshes.get()) b->transform().setParent(&parent->transform(), true);
    b->setTag(toString(color));
    b->setName(b->name() + std::to_string(s.objectCount()));
    if (newball) {
        b->setLayer(layerIndex(Layer::WaitingBall));
        // Moves the waiting ball from the ball holder to the camera, so it follows the view.
        if (Camera* cam = Camera::main()) b->transform().setParent(&cam->transform(), true);
        auto* rb = b->addComponent<Rigidbody2D>();
        rb->setGravityScale(0);
        rb->setFreezeRotation(true);
        if (auto* cc = b->getComponent<CircleCollider2D>()) cc->setEnabled(false);
        if (PlayState::get() == GameState::Playing)
            if (auto* an = b->getComponent<Animator>()) an->playDefault();
    } else {
        // Only a ball that holdBall accepts can become a target, and then only in the top row of a
        // Vertical level.
        if (FieldHooks::holdBall(*b)) {
            if (LevelData::mode == ModeGame::Vertical && row == 0) {
                FieldHooks::makeTarget(*b);
                markTarget(*b);
            }
        }
        if (auto* bc = b->getComponent<BoxCollider2D>()) {
            bc->setOffset({0, 0});
            bc->setSize({0.5f, 0.5f});
        }
    }
    return b;
}

void creatorBall::markTarget(GameObject& b) {
    // A small star on the ball's upper right, so the player sees which balls are the targets
    // (a badge at the edge, not the middle, where the yellow balls carry a star of their own);
    // the ball hides it when it pops or falls.
    GameObject* mark = Scene::current().create(kTargetMark, &b);
    mark->transform().setLocalPosition({0.17f, 0.17f, -1});
    mark->transform().setLocalScale({0.42f, 0.42f, 1});
    auto* sr = mark->addComponent<SpriteRenderer>();
    sr->sprite = "target_star";
    // The sorting order counts only within one sorting layer, so the star has to share the ball's
    // layer for 60 to put it in front.
    if (auto* own = b.getComponent<SpriteRenderer>()) sr->sortingLayer = own->sortingLayer;
    sr->sortingOrder = 60;
}

// Passes row 1 whatever `j` is, so these balls never become targets. Each ball draws its own
// colour.
void creatorBall::createRow(int j) {
    // By the builder's own position, as the cells were first laid out.
    for (int i = 0; i < columns; ++i) createBall(cellLocalPosition(j, i), BallColor::random, false, 1);
}

Routine creatorBall::getBallsForMesh() {
    Scene& s = Scene::current();
    for (GameObject* cell : s.findGameObjectsWithTag("Mesh")) {
        auto* g = cell->getComponent<Grid>();
        if (!g) continue;
        // The 0.2 radius is less than a third of the 0.67 column step, so the search stays close
        // to the cell's own centre.
        for (Collider2D* c : Physics2D::overlapCircleAll(cell->transform().position().xy(), 0.2f, layerBit(Layer::Ball)))
            g->Busy(&c->gameObject());
    }
    co_await wait(0.5);
}

// With `inGameCheck` false this is the opening scroll; with true it corrects the height during
// play, up or down. The lowest relevant ball decides the distance, and the game state is updated
// at the end even if nothing moved.
Routine creatorBall::MoveUpDownCor(bool inGameCheck) {
    // A new scroll ends the one running: two moves toward different targets would otherwise
    // fight over "-Meshes" and leave it wherever the last one to stop happened to put it.
    const unsigned scroll = ++m_scroll;
    co_await wait(0.1);
    // A newer scroll may have started during the wait; this one then leaves both field and state
    // to it.
    if (scroll != m_scroll) co_return;
    if (!inGameCheck) PlayState::set(GameState::BlockedGame);
    Scene& s = Scene::current();
    GameObject* meshes = s.findRequired(ObjectNames::MeshesHolder);
    GameObject* top = nullptr;
    top = FieldHooks::topBorder();
    if (!top) top = s.findRequired(ObjectNames::TopBorder);
    std::vector<float> heights;
    bool addRow = false;
    if (GameObject* holder = Meshes.get()) {
        for (Transform* ch : holder->transform().children()) {
            float y = ch->position().y;
            if (!inGameCheck) {
                // At the start only balls below -1.3 call for a scroll.
                if (y < -1.3f) heights.push_back(y);
                continue;
            }
            if (FieldHooks::ballGone(ch->gameObject())) continue;
            // With the top border still high, a ball above -1.3 counts towards a move without
            // asking for a new row. Otherwise a ball below -0.3 counts and also requests one.
            if (y > -1.3f && top && top->transform().position().y > topLimit - 0.5f) {
                heights.push_back(y);
            } else if (y < -0.3f) {
                heights.push_back(y);
                addRow = true;
            }
        }
    }
    // At the start a field that would begin more than a row below the display's top bar (a
    // short field on a tall screen) rises until its top row sits under the bar.
    float rise = 0;
    bool moves = !heights.empty();
    if (moves) {
        std::sort(heights.begin(), heights.end());
        // Brings the lowest ball to 0.2 in play and to 1.2 at the start. In play, a lowest ball at
        // -3 gives a rise of 1.7 + 1.5 = 3.2, while one at 1 gives -2.3 + 1.5 = -0.8, a move down.
        rise = (-1.3f - heights.front()) + (inGameCheck ? 1.5f : 2.5f);
    }
    if (!inGameCheck && top && LevelData::mode != ModeGame::Rounded) {
        const float topAfter = top->transform().position().y + rise;
        // With topLimit 5.5, a top that would end at 4 is under 5.5 - 0.58 = 4.92, so the rise is
        // enlarged to put it at 5.5.
        if (topAfter < topLimit - kRowHeight) {
            rise = topLimit - top->transform().position().y;
            moves = true;
        }
    }
    if (moves && meshes) {
        // Added before the move so that the new cells travel with the field.
        if (addRow) AddMesh();
        Vector3 startPos = meshes->transform().position();
        Vector3 targetPos = startPos + Vector3::up() * rise;
        // The duration grows while the move runs, which slows it towards the end: after 0.5 s it
        // is about 0.83 and progress is 0.6, and progress reaches 1 after about 1.5 s instead of
        // 0.5 s.
        float d = 0.5f;
        float progress = 0;
        double startTime = Time::timeD();
        Ref<GameObject> meshRef = meshes->ref();
        Ref<GameObject> topRef = top ? top->ref() : Ref<GameObject>();
        // An in-game move down stops with the top at its rest under the bar. The stop is a floor on the position
        // this move sets, so the last frame cannot carry the field past it and repeated
        // scrolls cannot walk the top row down the screen a frame's step at a time.
        const bool down = startPos.y > targetPos.y;
        bool floored = false;
        if (down && inGameCheck && top) {
            // With the field at 2, the top at 6 and topLimit 5.5, the floor is 1.5, and a target
            // of 1.2 is lifted to it. The min() keeps the floor from rising above the start when
            // the top is already below its limit.
            const float floorY = std::min(startPos.y, startPos.y + (topLimit - top->transform().position().y));
            if (targetPos.y <= floorY) {
                targetPos.y = floorY;
                floored = true;
            }
        }
        while (progress < 1) {
            d += Time::deltaTime() / 1.5f;
            progress = static_cast<float>((Time::timeD() - startTime) / d);
            // Looked up again each frame, because the object may be gone after the wait.
            GameObject* m2 = meshRef.get();
            if (!m2) break;
            m2->transform().setPosition(Vector3::lerp(startPos, targetPos, progress));
            co_await endOfFrame();
            if (scroll != m_scroll) co_return;
            GameObject* t2 = topRef.get();
            if (floored && m2->transform().position().y <= targetPos.y) break;
            if (down && t2 && t2->transform().position().y <= topLimit && inGameCheck) break;
        }
    }
    GameState st = PlayState::get();
    // BlockedGame, set by the opening scroll, leads on to the tutorial step. A finished game keeps
    // its result; other states become Playing.
    if (st == GameState::BlockedGame)
        PlayState::set(GameState::PreTutorial);
    else if (st != GameState::GameOver && st != GameState::Win)
        PlayState::set(GameState::Playing);
}

void creatorBall::MoveLevelDown() { MoveUpDownCor(true); }

// Appends one full row, which keeps the row order GetSquare relies on. After 71 rows of 11 the new
// cells are numbered 782 to 792.
void creatorBall::AddMesh() {
    Scene& s = Scene::current();
    GameObject* meshes = s.findRequired(ObjectNames::MeshesHolder);
    if (!thePrefab || !meshes) return;
    int j = lastRow + 1;
    for (int i = 0; i < columns; ++i) {
        // Added rows follow the field: placed in its frame, they line up with the rest. The
        // cell keeps its template's tag.
        GameObject* cell = makeCell(*meshes, j, i, static_cast<int>(squares.size()) + 1);
        squares.push_back(cell->ref());
    }
    lastRow = j;
}

// Adds a bug while at most five are present. From six on, a randomly chosen bug of colour 0 is
// changed to colour 1 instead, and if there is none nothing happens.
void creatorBall::CreateBug(Vector3 pos, int) {
    Scene& s = Scene::current();
    GameObject* spiders = s.findRequired(ObjectNames::Spiders);
    std::vector<GameObject*> present;
    if (spiders)
        for (Transform* slot : spiders->transform().children())
            if (slot->childCount() > 0)
                if (GameObject& b = slot->child(0)->gameObject(); FieldHooks::bugColour(b)) present.push_back(&b);
    if (present.size() <= 5) {
        if (bug) s.instantiate(*bug, pos, Quaternion::identity());
        return;
    }
    std::vector<GameObject*> plain;
    for (GameObject* b : present)
        if (FieldHooks::bugColour(*b) == 0) plain.push_back(b);
    if (plain.empty()) return;
    FieldHooks::changeBugColour(*plain[static_cast<size_t>(Random::range(0, static_cast<int>(plain.size()) - 1))], 1);
}

void creatorBall::ShowBugs() {
    CreateBug({-10, -3, 0}, 0);
    CreateBug({10, -3, 0}, 0);
}

// Builds a field ball without a colour: it bypasses the colour draw, gets a fixed sprite and
// carries the tag "empty" where createBall would put a colour name.
GameObject* creatorBall::CreateEmptyBall(Vector3 vec) {
    if (!ball) return nullptr;
    Scene& s = Scene::current();
    GameObject* b = s.instantiate(*ball, transform().position(), transform().rotation());
    b->transform().setPosition({vec.x, vec.y, ball->transform().localPosition().z});
    FieldHooks::paintBallSprite(*b, 11);
    if (GameObject* parent = Meshes.get()) b->transform().setParent(&parent->transform(), true);
    b->setTag("empty");
    FieldHooks::holdBall(*b);
    // The layer getBallsForMesh searches, so a later pass can assign this ball to a cell.
    b->setLayer(layerIndex(Layer::Ball));
    if (auto* an = b->getComponent<Animator>()) an->play("cat_idle");
    if (auto* sr = b->getComponent<SpriteRenderer>()) sr->sortingOrder = 20;
    if (auto* bc = b->getComponent<BoxCollider2D>()) {
        bc->setOffset({0, 0});
        bc->setSize({0.5f, 0.5f});
    }
    return b;
}

// Has no effect until createMesh has stored the cell holder, or in a scene without a physics
// world.
void creatorBall::setGridColliders(bool on) {
    // The cells' own colliders stay on: the field's cell layer is switched as one, which
    // every query and contact reads (a shot switched 781 colliders on and off before).
    if (GameObject* meshes = m_cellHolder.get())
        if (PhysicsWorld* w = PhysicsWorld::of(Scene::current()))
            w->setGroupLayerOn(meshes->transform(), layerIndex(Layer::Mesh), on);
}

void creatorBall::EnableGridColliders() { setGridColliders(true); }
void creatorBall::OffGridColliders() { setGridColliders(false); }

}  // namespace bs
