/*
 * Compresses bodies to gzip with a slow or a fast compressor and decompresses them again. Both
 * compressors pass their result through CheckGzip, which runs Gunzip and compares, before anything
 * is returned or remembered. Only GzipBest uses the process-wide cache, which is keyed by the
 * whole uncompressed content.
 */
#include "image/GzipBody.h"

#include "framework/Exception.h"

#include <libdeflate.h>
#include <zopfli/zopfli.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

namespace {

// Past this the remembered bodies are dropped: a site fits 64 KiB.
constexpr size_t CacheLimit = 8 << 20;

// Guards both Cache and CacheBytes, which must change together.
std::mutex CacheLock;
std::map<Text, Text> Cache;
size_t CacheBytes = 0;

Text Compress(const Text& data)
{
    ZopfliOptions options;
    ZopfliInitOptions(&options);
    unsigned char* out = nullptr;
    size_t outSize = 0;
    ZopfliCompress(&options, ZOPFLI_FORMAT_GZIP,
        reinterpret_cast<const unsigned char*>(data.data()), data.size(), &out, &outSize);
    // Zopfli allocates out with malloc, so it must go back through free, even if building the Text
    // throws.
    const std::unique_ptr<unsigned char, decltype(&std::free)> owned(out, &std::free);
    return Text(reinterpret_cast<const char*>(out), outSize);
}

// A compressor fault would go out as a page no browser can read.
void CheckGzip(const Text& gzip, const Text& data)
{
    if (Gunzip(gzip, data.size()) != data)
        throw Exception("Error: A gzip body does not decompress to its file");
}

} // namespace

Text Gunzip(const Text& gzip, size_t expectedSize)
{
    const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)>
        decompressor(libdeflate_alloc_decompressor(), &libdeflate_free_decompressor);
    if (!decompressor)
        throw EOutOfMemory();
    // The buffer is exactly expectedSize, so a longer body fails for lack of space; a shorter one
    // succeeds and is cut to its actual length below.
    Text data(expectedSize, '\0');
    size_t actual = 0;
    const libdeflate_result result = libdeflate_gzip_decompress(
        decompressor.get(), gzip.data(), gzip.size(), data.data(), data.size(), &actual);
    if (result != LIBDEFLATE_SUCCESS)
        throw Exception("Error: A gzip body does not decompress");
    data.resize(actual);
    return data;
}

Text GzipBest(const Text& data)
{
    {
        // Held for the lookup only, so that slow compressions can run side by side. Two threads
        // may then compress the same data; emplace keeps the first result.
        const std::lock_guard<std::mutex> lock(CacheLock);
        const auto found = Cache.find(data);
        if (found != Cache.end())
            return found->second;
    }
    Text gzip = Compress(data);
    CheckGzip(gzip, data);
    const std::lock_guard<std::mutex> lock(CacheLock);
    // Tested before adding, so the cache can end above the limit by the newest pair.
    if (CacheBytes > CacheLimit) {
        Cache.clear();
        CacheBytes = 0;
    }
    CacheBytes += data.size() + gzip.size();
    Cache.emplace(data, gzip);
    return gzip;
}

Text GzipFast(const Text& data)
{
    // libdeflate's default level: a tenth larger than the slow compressor's,
    // at a hundredth of its time.
    const std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> compressor(
        libdeflate_alloc_compressor(6), &libdeflate_free_compressor);
    if (!compressor)
        throw EOutOfMemory();
    // The bound is the worst case for this size, so the compressor cannot run out of room; the
    // resize then cuts the buffer to what was written.
    Text gzip(libdeflate_gzip_compress_bound(compressor.get(), data.size()), '\0');
    gzip.resize(libdeflate_gzip_compress(
        compressor.get(), data.data(), data.size(), gzip.data(), gzip.size()));
    CheckGzip(gzip, data);
    return gzip;
}
