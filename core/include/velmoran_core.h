/* The natural-language core's C interface. Every argument and result crosses as a
 * CoreBuffer holding its byte encoding (or, for texts, raw UTF-8); every function that
 * can fail reports through a CallStatus that the caller zeroes before the call.
 *
 * Ownership: a CoreBuffer passed in becomes the library's, whatever the outcome; a
 * CoreBuffer handed out (result or errorBuffer) becomes the caller's, who gives it back
 * with velmoran_core_buffer_free. */
#ifndef VELMORAN_CORE_H
#define VELMORAN_CORE_H

#include <stdint.h>

#if defined(VELMORAN_CORE_BUILDING)
#define VELMORAN_CORE_API __attribute__((visibility("default")))
#else
#define VELMORAN_CORE_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Bytes owned by the library's allocator. data may be null only when capacity and len are
 * both 0. */
typedef struct CoreBuffer {
    uint64_t capacity;
    uint64_t len;
    uint8_t* data;
} CoreBuffer;

/* Bytes lent by the caller; the library copies them. */
typedef struct ByteView {
    int32_t len;
    const uint8_t* data;
} ByteView;

/* code 0: success; 1: the operation failed with a ParseError, encoded in errorBuffer;
 * 2: an argument failed to lift or an internal fault, errorBuffer holds a UTF-8 message. */
typedef struct CallStatus {
    int8_t code;
    CoreBuffer errorBuffer;
} CallStatus;

VELMORAN_CORE_API uint32_t velmoran_core_contract_version(void);
VELMORAN_CORE_API uint16_t velmoran_core_checksum_core_version(void);
VELMORAN_CORE_API uint16_t velmoran_core_checksum_parse_input(void);
VELMORAN_CORE_API uint16_t velmoran_core_checksum_read_date_field(void);
VELMORAN_CORE_API uint16_t velmoran_core_checksum_resolve_input(void);
VELMORAN_CORE_API uint16_t velmoran_core_checksum_run_search(void);

VELMORAN_CORE_API CoreBuffer velmoran_core_buffer_from_bytes(ByteView bytes, CallStatus* status);
VELMORAN_CORE_API void velmoran_core_buffer_free(CoreBuffer buffer, CallStatus* status);

/* The library's version, "0.1.0", as raw UTF-8. */
VELMORAN_CORE_API CoreBuffer velmoran_core_core_version(CallStatus* status);

/* Reads one line of text (raw UTF-8) against a ParseContext; the result is a ParseResult. */
VELMORAN_CORE_API CoreBuffer velmoran_core_parse_input(CoreBuffer text, CoreBuffer context,
                                                       CallStatus* status);

/* Reads the text (raw UTF-8) of one date field against a ParseContext; the result is an
 * optional DateField (the single byte 0 when the text places nothing in time). */
VELMORAN_CORE_API CoreBuffer velmoran_core_read_date_field(CoreBuffer text, CoreBuffer context,
                                                           CallStatus* status);

/* Reads the line (raw UTF-8) and completes an add from the on-device model's ModelSegments,
 * against a ParseContext; the result is a ParseResult. */
VELMORAN_CORE_API CoreBuffer velmoran_core_resolve_input(CoreBuffer text, CoreBuffer segments,
                                                         CoreBuffer context, CallStatus* status);

/* Runs a search over the events the app passes in. Arguments: SearchFields, a sequence of
 * FoundEvent, a sequence of the hidden calendar ids, ZoneOffsets and ParseContext; the
 * result is a SearchOutcome. */
VELMORAN_CORE_API CoreBuffer velmoran_core_run_search(CoreBuffer search, CoreBuffer events,
                                                      CoreBuffer hidden_calendar_ids,
                                                      CoreBuffer zone, CoreBuffer context,
                                                      CallStatus* status);

#ifdef __cplusplus
}
#endif

#endif
