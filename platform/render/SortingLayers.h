#pragma once
/// The fixed, ordered sorting layers of world drawing: lower ids draw first (under).
#include <string>
#include <string_view>

namespace bs {

class SortingLayers {
public:
    static constexpr int kBackground = 0;
    static constexpr int kDefault = 1;
    static constexpr int kEffects = 2;
    static constexpr int kUI = 3;

    /// Id of a layer name ("Background", "Default", "Effects", "UI layer"); unknown names give Default.
    static int id(std::string_view name);
    /// Name of a layer id; ids out of range give "Default".
    static const std::string& name(int id);
    static int count();
};

}  // namespace bs
