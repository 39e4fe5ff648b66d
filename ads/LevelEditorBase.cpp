/*
 * Keeps the settings object reachable and fills its fields from text. readFile() fetches the file
 * and hands it to read(), which trims each line, splits it into key and value and picks the field
 * by key. The number parsers write their result only after every check has passed, so a refused
 * value leaves the default or an earlier value in place. Problems are gathered for the caller and
 * do not stop the reading. Other code reaches the fields through get(), which makes the object
 * when none is live, or through THIS, which does not.
 */
#include "ads/LevelEditorBase.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/core/InputFile.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

#ifndef BLOOMSHOT_CONTENT_DIR
#define BLOOMSHOT_CONTENT_DIR "content"
#endif

namespace bs {

namespace {

// The \r in the set lets a file with Windows line ends read the same, since getline can leave that
// character at the end of a line.
std::string trim(std::string_view s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos)
        return {};
    const auto e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

// Empty pieces are dropped, so "a,, b," gives a and b, and several spaces in a row count as one
// separator.
std::vector<std::string> words(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    std::istringstream in(s);
    while (std::getline(in, cur, sep))
        if (std::string w = trim(cur); !w.empty())
            out.push_back(w);
    return out;
}

// The whole text has to be the number: "12x" stops early and is refused, as are "+5", which
// from_chars does not take, and a value too big for int. On failure `out` is untouched.
bool parseInt(const std::string& s, int lo, int hi, int& out) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v < lo || v > hi)
        return false;
    out = v;
    return true;
}

bool parseFloat(const std::string& s, float lo, float hi, float& out) {
    // stof throws on text without a number and on overflow, and both count as a refusal. It
    // accepts "nan", which would pass the two range tests because comparisons with NaN are false,
    // so isfinite has to stop it; the length test refuses "1.5s".
    try {
        size_t used = 0;
        const float v = std::stof(s, &used);
        if (used != s.size() || !std::isfinite(v) || v < lo || v > hi)
            return false;
        out = v;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// rfind from position 0 can match only at the start, so this tests the prefix; the rest of the
// link is not looked at.
bool webLink(const std::string& s) { return s.rfind("https://", 0) == 0 || s.rfind("http://", 0) == 0; }

}  // namespace

void LevelEditorBase::awake() { THIS = gameObject().getRef<LevelEditorBase>(); }

LevelEditorBase* LevelEditorBase::get() {
    if (LevelEditorBase* s = THIS.get())
        return s;
    GameObject* tmpl = Templates::get("LevelEditorBase");
    Scene* scene = Scene::currentOrNull();
    if (!tmpl || !scene)
        return nullptr;
    GameObject* copy = scene->instantiate(*tmpl);
    copy->setName("LevelEditorBase");
    // Awake may wait for the end of a scene build; the copy's component is what counts.
    return copy->getComponent<LevelEditorBase>();
}

std::string LevelEditorBase::defaultFile() { return std::string(BLOOMSHOT_CONTENT_DIR) + "/LevelEditorBase.txt"; }

// Bad lines still give true; false means only that no text could be read, and then the fields keep
// their values.
bool LevelEditorBase::readFile(const std::string& path) {
    const InputFile::Result file = InputFile::read(path);
    if (!file.ok()) {
        Log::warning("advert settings: " + path + " " + file.why + "; the built-in values are used");
        return false;
    }
    for (const std::string& p : read(file.text, path))
        Log::warning("advert settings: " + p);
    return true;
}

std::vector<std::string> LevelEditorBase::read(const std::string& text, const std::string& source) {
    std::vector<std::string> problems;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // The comment is cut off before the line is split, so a # inside a value, such as a link's
        // fragment, ends the value there.
        const std::string line = trim(raw.substr(0, raw.find('#')));
        if (line.empty())
            continue;
        auto problem = [&](const std::string& what) {
            problems.push_back(source + ":" + std::to_string(lineNo) + ": " + what);
        };
        // Only the first = separates, so a value may hold more of them: "a = b=c" gives key a and
        // value b=c.
        const auto eq = line.find('=');
        if (eq == std::string::npos) {
            problem("no \"=\" in \"" + line + "\"");
            continue;
        }
        const std::string key = trim(line.substr(0, eq));
        const std::string value = trim(line.substr(eq + 1));
        auto intValue = [&](int& field, int lo, int hi) {
            if (!parseInt(value, lo, hi, field))
                problem(key + " must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                        ", not \"" + value + "\"");
        };
        auto floatValue = [&](float& field, float lo, float hi) {
            if (!parseFloat(value, lo, hi, field)) {
                std::ostringstream range;
                range << lo << " to " << hi;
                problem(key + " must be a number from " + range.str() + ", not \"" + value + "\"");
            }
        };
        auto linkValue = [&](std::string& field) {
            if (webLink(value))
                field = value;
            else
                problem(key + " must be a web link (https://...), not \"" + value + "\"");
        };
        if (key == "rewardedGems") {
            intValue(rewardedGems, 0, 1'000'000);
        } else if (key == "goOnPrice") {
            intValue(goOnPrice, 0, 1'000'000);
        } else if (key == "admobUIDAndroid") {
            admobUIDAndroid = value;
        } else if (key == "admobUIDIOS") {
            admobUIDIOS = value;
        } else if (key == "bannerAdUnitID") {
            bannerAdUnitID = value;
        } else if (key == "interstitialAdUnitID") {
            interstitialAdUnitID = value;
        } else if (key == "rewardedAdUnitID") {
            rewardedAdUnitID = value;
        } else if (key == "testDevices") {
            testDevices = words(value, ',');
        } else if (key == "bannerSize") {
            if (auto s = adSizeFromString(value))
                bannerSize = static_cast<AdSizeEnum>(static_cast<int>(*s));
            else
                problem("bannerSize must be Banner, LeaderBoard, MediumRectangle, SmartBanner or IabBanner, not \"" +
                        value + "\"");
        } else if (key == "bannerPosition") {
            if (auto p = adPositionFromString(value))
                bannerPosition = *p;
            else
                problem(
                    "bannerPosition must be Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight or Center, "
                    "not \"" +
                    value + "\"");
        } else if (key == "minSecondsBetweenInterstitials") {
            floatValue(minSecondsBetweenInterstitials, 0, 86400);
        } else if (key == "quietSecondsAtLevelStart") {
            floatValue(quietSecondsAtLevelStart, 0, 3600);
        } else if (key == "testFailRate") {
            floatValue(testFailRate, 0, 1);
        } else if (key == "testLoadSeconds") {
            floatValue(testLoadSeconds, 0, 60);
        } else if (key == "rateURL") {
            linkValue(rateURL);
        } else if (key == "storeURL") {
            linkValue(storeURL);
        } else if (key == "privacyURL") {
            linkValue(privacyURL);
        } else if (key == "adsEvent") {
            const std::vector<std::string> w = words(value, ' ');
            AdEvents rule;
            // The words are looked at only when there are exactly three, which keeps w[0] and w[1]
            // in range; the chain below then reports the first thing wrong.
            std::optional<GameState> state = w.size() == 3 ? gameStateFromString(w[0]) : std::nullopt;
            std::optional<AdType> type = w.size() == 3 ? adTypeFromString(w[1]) : std::nullopt;
            if (w.size() != 3)
                problem(
                    "adsEvent needs a game state, an advert type and a number of levels, as in "
                    "\"adsEvent = Win AdmobInterstitial 2\"");
            else if (!state)
                problem("adsEvent: \"" + w[0] + "\" is not a game state");
            else if (!type)
                problem("adsEvent: \"" + w[1] + "\" is not an advert type");
            else if (!parseInt(w[2], 0, 1'000'000, rule.everyLevel))
                problem("adsEvent: the number of levels must be a whole number from 0, not \"" + w[2] + "\"");
            else {
                rule.gameEvent = *state;
                rule.adType = *type;
                // Rules add up, unlike the other keys, where a later line replaces an earlier one:
                // reading a second text appends to the schedule. A rule with 0 levels is stored,
                // but CheckAdsEvents passes over it.
                adsEvents.push_back(rule);
            }
        } else {
            problem("unknown setting \"" + key + "\"");
        }
    }
    return problems;
}

}  // namespace bs
