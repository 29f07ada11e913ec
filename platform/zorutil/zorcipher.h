#pragma once

#include <zorutil/zorutil_export.h>
#include <zor/zortypes.h>

#include <QByteArray>

// Password cipher of the engine's settings. The output is authenticated: cipher text that was
// changed, cut or made with another key fails to decrypt and never comes back as text.
//
// With an empty key the library's own key is used: the setting "Cipher/Key" of the product's
// settings store (see ZORCipherKeySetting), whose default is the empty text.

// Enciphers `plain` (any bytes, usually UTF-8) with `key` into `cipher`. ZOR_SUCCESS or ZOR_FAILURE.
ZORUTIL_EXPORT ZOR_Status ZOREncryptString(const QByteArray &plain, const QByteArray &key, QByteArray &cipher);

// Reverses ZOREncryptString. On failure `plain` is left empty.
ZORUTIL_EXPORT ZOR_Status ZORDecryptString(const QByteArray &cipher, const QByteArray &key, QByteArray &plain);

// Where the library's key lives: group/key in the product's INI settings store.
ZORUTIL_EXPORT QString ZORCipherKeySetting();
