#pragma once
/// The C allocator's settings for a long run that makes and drops big picture buffers. Large
/// blocks get pages of their own, handed back to the system as soon as they are freed, so a
/// picture drawn and let go does not leave the heap it came from swollen; the threads share
/// one pool. Where the C library has no such settings both calls do nothing.
namespace bs {

class Heap {
public:
    /// Sets the allocator up; call once at start, before much is allocated.
    static void tune();
    /// Hands memory the heap holds but does not use back to the system (after a scene is
    /// built, when the one before it has been freed).
    static void giveBack();
};

}  // namespace bs
