/*
 * Collects the user's preferred languages as strings, keeping the order in which the platform
 * gives them. In the browser they arrive as one text with a line per language, which is cut apart
 * here; elsewhere SDL's array is walked.
 */
#include "platform/display/SystemLocale.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <cstdlib>
#endif

namespace bs {

#ifdef __EMSCRIPTEN__
// The page's languages, best first, one a line: the browser knows them better than the port
// of SDL does.
EM_JS(char*, bs_browser_languages, (), {
    var list = (navigator.languages && navigator.languages.length) ? navigator.languages : [navigator.language || ""];
    return allocateUTF8(list.join("\n"));
});
#endif

std::vector<std::string> SystemLocale::preferred() {
    std::vector<std::string> out;
#ifdef __EMSCRIPTEN__
    char* text = bs_browser_languages();
    std::string all = text ? text : "";
    std::free(text);
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos)
            end = all.size();
        // Empty lines are skipped, so an empty text yields an empty list, not one blank entry.
        if (end > start)
            out.push_back(all.substr(start, end - start));
        start = end + 1;
    }
#else
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        // SDL ends the array with an entry whose language is null; country may be null as well.
        for (const SDL_Locale* l = list; l->language; ++l)
            out.push_back(l->country ? std::string(l->language) + "_" + l->country : std::string(l->language));
        SDL_free(list);
    }
#endif
    return out;
}

}  // namespace bs
