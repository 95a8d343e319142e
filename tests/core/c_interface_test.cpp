// The exported functions, called through the shared library as the app calls them.
#include "velmoran_core.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string text_of(const CoreBuffer& b) {
    return b.data ? std::string(reinterpret_cast<const char*>(b.data), b.len) : std::string();
}

void free_buffer(CoreBuffer b) {
    CallStatus status{};
    velmoran_core_buffer_free(b, &status);
    EXPECT_EQ(status.code, 0);
}

TEST(CInterface, ContractConstants) {
    EXPECT_EQ(velmoran_core_contract_version(), 30u);
    EXPECT_EQ(velmoran_core_checksum_core_version(), 26360);
    EXPECT_EQ(velmoran_core_checksum_parse_input(), 26513);
    EXPECT_EQ(velmoran_core_checksum_read_date_field(), 8081);
    EXPECT_EQ(velmoran_core_checksum_resolve_input(), 7521);
    EXPECT_EQ(velmoran_core_checksum_run_search(), 10888);
}

TEST(CInterface, CoreVersion) {
    CallStatus status{};
    CoreBuffer version = velmoran_core_core_version(&status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(version.len, 5u);
    EXPECT_EQ(version.capacity, 5u);
    EXPECT_EQ(text_of(version), "0.1.0");
    free_buffer(version);
}

TEST(CInterface, BufferFromBytes) {
    const uint8_t bytes[] = {1, 2, 3};
    struct Case {
        const char* name;
        ByteView view;
        int8_t code;
        uint64_t len;
    };
    const Case cases[] = {
        {"empty, null data", {0, nullptr}, 0, 0},
        {"empty, non-null data", {0, bytes}, 0, 0},
        {"three bytes", {3, bytes}, 0, 3},
        {"negative length", {-1, bytes}, 2, 0},
        {"null data with a length", {3, nullptr}, 2, 0},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        CallStatus status{};
        CoreBuffer b = velmoran_core_buffer_from_bytes(tc.view, &status);
        EXPECT_EQ(status.code, tc.code);
        EXPECT_EQ(b.len, tc.len);
        EXPECT_EQ(b.capacity, tc.len);
        if (tc.code == 0) {
            EXPECT_EQ(status.errorBuffer.data, nullptr);
            if (tc.len > 0) {
                EXPECT_NE(b.data, bytes);  // a copy
                EXPECT_EQ(text_of(b), std::string("\1\2\3", 3));
            }
        } else {
            EXPECT_EQ(b.data, nullptr);
            EXPECT_FALSE(text_of(status.errorBuffer).empty());
            free_buffer(status.errorBuffer);
        }
        free_buffer(b);
    }
}

TEST(CInterface, BufferFreeChecksTheBuffer) {
    free_buffer(CoreBuffer{0, 0, nullptr});

    uint8_t local[4] = {};
    for (CoreBuffer bad : {CoreBuffer{2, 4, local}, CoreBuffer{1, 0, nullptr},
                           CoreBuffer{0, 1, nullptr}}) {
        CallStatus status{};
        velmoran_core_buffer_free(bad, &status);  // releasing `local` would crash
        EXPECT_EQ(status.code, 2);
        EXPECT_FALSE(text_of(status.errorBuffer).empty());
        free_buffer(status.errorBuffer);
    }
}

}  // namespace
