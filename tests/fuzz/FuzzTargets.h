#pragma once
/// The bodies of the fuzz targets: each feeds one input to a reader of outside data and stops
/// the process (abort, with a line on stderr) when the reader breaks a promise: an exception
/// other than its own error, a value outside its stated range, a store that does not read back
/// the same. Shared by the libFuzzer programs and by the normal suite, which replays the seed
/// corpora and every input a fuzzer once found.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bs {

class FuzzTargets {
public:
    using Body = void (*)(const uint8_t* data, size_t size);
    struct Target {
        const char* name;  ///< also the corpus folder under tests/fuzz/corpus/
        Body body;
    };

    /// Every target: level_text, level_key_value, level_xml, level_mode, store_memory,
    /// store_disk, script, record.
    static const std::vector<Target>& all();

    /// The full reader of the level text form.
    static void levelText(const uint8_t* data, size_t size);
    /// The key=value reader.
    static void levelKeyValue(const uint8_t* data, size_t size);
    /// The tile-map XML reader.
    static void levelXml(const uint8_t* data, size_t size);
    /// The mode-only reader.
    static void levelMode(const uint8_t* data, size_t size);
    /// The settings store's text in memory: what loads serialises, and loads back the same.
    static void storeMemory(const uint8_t* data, size_t size);
    /// The settings store on disk: the input as prefs.json (and, by its first byte, as the
    /// backup), opened, saved and opened again.
    static void storeDisk(const uint8_t* data, size_t size);
    /// The input script parser.
    static void script(const uint8_t* data, size_t size);
    /// The reader of run records: what it takes, written again, reads back the same.
    static void record(const uint8_t* data, size_t size);
};

}  // namespace bs
