#pragma once
/// The C allocator's upkeep for a long run that makes and drops big picture buffers. Where
/// the C library has no such call it does nothing.
namespace bs {

class Heap {
public:
    /// Hands memory the heap holds but does not use back to the system (after a scene is
    /// built, when the one before it has been freed).
    static void giveBack();
};

}  // namespace bs
