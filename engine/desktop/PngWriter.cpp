#include "PngWriter.h"

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/FileWriter.h"
#include "engine/PixelAllocator.h"

namespace engine {

namespace {
// ISA-L's levels run from 0 (fastest, fewest matches) to 3; on a drawn
// frame 1 packs nearly as small as 3 at about the speed of 0.
constexpr int kLevel = 1;
constexpr uint32_t kLevelMemory = ISAL_DEF_LVL1_DEFAULT;  // bytes of level 1's tables
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kColourRgb = 2, kColourRgba = 6;
constexpr uint8_t kNoFilter = 0;

void putBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

// A chunk: length, type, data and the CRC of type and data. Writes after a
// failed one do nothing; the file reports the failure.
void writeChunk(FileWriter& file, const char type[4], const uint8_t* data, size_t size) {
    std::vector<uint8_t> head;
    putBigEndian(head, uint32_t(size));
    head.insert(head.end(), type, type + 4);
    uint32_t crc = crc32_gzip_refl(0, reinterpret_cast<const unsigned char*>(type), 4);
    if (size > 0) crc = crc32_gzip_refl(crc, data, size);
    std::vector<uint8_t> tail;
    putBigEndian(tail, crc);
    file.write(head.data(), head.size());
    if (size > 0) file.write(data, size);
    file.write(tail.data(), tail.size());
}

// The rows as one zlib stream (the form of PNG's picture data) into packed,
// made here; its size, or 0 when it cannot be made. ISA-L's one-call
// deflate of a whole buffer.
size_t compress(const uint8_t* in, size_t size, std::unique_ptr<uint8_t[]>& packed) {
    // Room for rows that do not compress: stored blocks of at most 64 KiB,
    // five bytes of header each, and the stream's head and tail. The stream
    // counts in 32 bits.
    const size_t room = size + (size / 65535 + 1) * 5 + 64;
    if (room > UINT32_MAX) return 0;
    // Of the room, only what is written is touched.
    packed.reset(new uint8_t[room]);
    // Both start zeroed: left-overs of freed memory in ISA-L's match tables
    // change which matches it finds, so the bytes (never the pixels) of a
    // file would follow the process's history, and one frame must always
    // give the same file (a replay's frames are checked file by file).
    const std::unique_ptr<isal_zstream> stream(new isal_zstream());
    const std::unique_ptr<uint8_t[]> levelMemory(new uint8_t[kLevelMemory]());
    isal_deflate_stateless_init(stream.get());
    stream->level = kLevel;
    stream->level_buf = levelMemory.get();
    stream->level_buf_size = kLevelMemory;
    stream->gzip_flag = IGZIP_ZLIB;
    stream->end_of_stream = 1;
    stream->flush = NO_FLUSH;
    stream->next_in = const_cast<uint8_t*>(in);
    stream->avail_in = uint32_t(size);
    stream->next_out = packed.get();
    stream->avail_out = uint32_t(room);
    if (isal_deflate_stateless(stream.get()) != COMP_OK) return 0;
    return stream->total_out;
}

// Row y as kChannels bytes a pixel, red, green, blue (and alpha), after its
// filter byte.
template <size_t kChannels>
void packRow(uint8_t* out, const PixelRows& pixels, int y) {
    // Held apart from the picture, so that writing a byte out does not make
    // the compiler read them again.
    const size_t r = pixels.red, g = pixels.green, b = pixels.blue, a = pixels.alpha;
    const int width = pixels.width;
    const uint8_t* in = pixels.row(y);
    *out++ = kNoFilter;
    for (int x = 0; x < width; ++x, in += 4, out += kChannels) {
        out[0] = in[r];
        out[1] = in[g];
        out[2] = in[b];
        if (kChannels == 4) out[3] = in[a];
    }
}

bool isOpaque(const PixelRows& pixels) {
    if (pixels.opaque) return true;
    for (int y = 0; y < pixels.height; ++y) {
        const uint8_t* in = pixels.row(y);
        for (int x = 0; x < pixels.width; ++x) {
            if (in[x * 4 + pixels.alpha] != 255) return false;
        }
    }
    return true;
}
}  // namespace

void writePNG(FileWriter& file, const PixelRows& pixels) {
    if (pixels.empty()) {
        file.fail("the picture is empty");
        return;
    }
    const int width = pixels.width, height = pixels.height;
    const bool opaque = isOpaque(pixels);
    const size_t channels = opaque ? 3 : 4;

    const size_t rowBytes = 1 + size_t(width) * channels;
    // Every byte is written below.
    std::vector<uint8_t, PixelAllocator<uint8_t>> rows(rowBytes * size_t(height));
    for (int y = 0; y < height; ++y) {
        uint8_t* out = &rows[size_t(y) * rowBytes];
        if (opaque) {
            packRow<3>(out, pixels, y);
        } else {
            packRow<4>(out, pixels, y);
        }
    }
    std::unique_ptr<uint8_t[]> packed;
    const size_t packedSize = compress(rows.data(), rows.size(), packed);
    if (packedSize == 0) {
        file.fail("the picture cannot be compressed");
        return;
    }

    std::vector<uint8_t> header;
    putBigEndian(header, uint32_t(width));
    putBigEndian(header, uint32_t(height));
    header.insert(header.end(), {8, opaque ? kColourRgb : kColourRgba, 0, 0, 0});
    file.write(kSignature, sizeof kSignature);
    writeChunk(file, "IHDR", header.data(), header.size());
    writeChunk(file, "IDAT", packed.get(), packedSize);
    writeChunk(file, "IEND", nullptr, 0);
}

}  // namespace engine
