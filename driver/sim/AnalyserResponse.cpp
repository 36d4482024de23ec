/*
 * Builds the replies the scripted analyser plays back. Each factory fills a list of chunks, where
 * a chunk holds bytes, a pause before them and a repeat count, or it sets the hang-up flag. Line,
 * Unterminated and Garbage all go through Bytes, so each of them gives one chunk with no pause.
 */
#include "AnalyserResponse.h"

#include <cstdint>

namespace orvsim {

Response Response::Line(std::string_view text) {
    return Bytes(std::string(text) + "\r\n");
}

Response Response::Unterminated(std::string_view text) {
    return Bytes(std::string(text));
}

Response Response::Bytes(std::string bytes) {
    Response response;
    response.chunks.push_back({std::move(bytes), {}});
    return response;
}

Response Response::Split(std::string_view first, std::chrono::milliseconds pause,
                         std::string_view rest) {
    Response response;
    response.chunks.push_back({std::string(first), {}});
    // Only the second chunk carries the pause and the CR LF, so the host gets first at once and
    // sees the line end only after the pause.
    response.chunks.push_back({std::string(rest) + "\r\n", pause});
    return response;
}

Response Response::Late(std::string_view text, std::chrono::milliseconds pause) {
    Response response;
    response.chunks.push_back({std::string(text) + "\r\n", pause});
    return response;
}

Response Response::Stream(std::string_view piece, std::size_t times) {
    Response response;
    response.chunks.push_back({std::string(piece), {}, times});
    return response;
}

Response Response::Garbage(std::size_t length) {
    // A fixed sequence, so a failing test sees the same bytes again.
    std::uint32_t state = 0x2545F491u;
    std::string noise;
    noise.reserve(length + 2);
    while (noise.size() < length) {
        // Each step of this linear congruential sequence keeps the state's top byte. A CR byte is
        // skipped, so the loop keeps stepping until length bytes other than CR are collected, and
        // the only CR is the one in the closing CR LF.
        state = state * 1664525u + 1013904223u;
        const char byte = static_cast<char>(state >> 24);
        if (byte != '\r') noise += byte;
    }
    return Bytes(noise + "\r\n");
}

Response Response::Silence() {
    // No chunks and no hang-up: Answer records the line, sends nothing and leaves the line open.
    return {};
}

Response Response::HangUp() {
    Response response;
    response.hangUp = true;
    return response;
}

} // namespace orvsim
