#include "PngWriter.h"

#include <libdeflate.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/FileWriter.h"
#include "engine/PixelAllocator.h"

namespace engine {

namespace {
constexpr int kFastestLevel = 1;  // libdeflate's levels run from 1 (fastest) to 12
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
    uint32_t crc = libdeflate_crc32(0, type, 4);
    // A null buffer would start the sum afresh rather than add nothing.
    if (size > 0) crc = libdeflate_crc32(crc, data, size);
    std::vector<uint8_t> tail;
    putBigEndian(tail, crc);
    file.write(head.data(), head.size());
    if (size > 0) file.write(data, size);
    file.write(tail.data(), tail.size());
}

struct FreeCompressor {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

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
    const std::unique_ptr<libdeflate_compressor, FreeCompressor> compressor(
        libdeflate_alloc_compressor(kFastestLevel));
    // Room for the worst case, of which only what is written is touched.
    const size_t room =
        compressor ? libdeflate_zlib_compress_bound(compressor.get(), rows.size()) : 0;
    const std::unique_ptr<uint8_t[]> packed(compressor ? new uint8_t[room] : nullptr);
    const size_t packedSize = compressor ? libdeflate_zlib_compress(compressor.get(), rows.data(),
                                                                    rows.size(), packed.get(), room)
                                         : 0;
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
