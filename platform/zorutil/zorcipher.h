#pragma once

#include <zor/zortypes.h>
#include <zorutil/zorutil_export.h>

#include <QByteArray>
#include <QString>

// Password cipher of the engine's settings. The output is authenticated: cipher text that was
// changed, cut or made with another key fails to decrypt and never comes back as text.
//
// With an empty key the library's own key is used: the setting "Cipher/Key" of the product's
// settings store (see ZORCipherKeySetting). Nothing is sealed under an empty pass phrase: when
// that setting is empty, enciphering makes a random key and keeps it in the user's own store
// (ZOR.ini, then readable by the user alone); when the store cannot be written cleanly,
// enciphering fails. Text sealed under the empty pass phrase by earlier versions still opens
// with the library's key.

// Enciphers `plain` (any bytes, usually UTF-8) with `key` into `cipher`. ZOR_SUCCESS or ZOR_FAILURE.
ZORUTIL_EXPORT ZOR_Status ZOREncryptString(const QByteArray &plain, const QByteArray &key, QByteArray &cipher);

// Reverses ZOREncryptString. On failure `plain` is left empty.
ZORUTIL_EXPORT ZOR_Status ZORDecryptString(const QByteArray &cipher, const QByteArray &key, QByteArray &plain);

// Where the library's key lives: group/key in the product's INI settings store.
ZORUTIL_EXPORT QString ZORCipherKeySetting();

// Whether a named value holds a secret that a store must encipher: one rule for every store.
// Its name contains PASSWORD, PWD, PASSPHRASE, SECRET, TOKEN or API KEY (in any letter case,
// with or without "_", "-" or a space inside), or starts with AUTH_ (the authentication
// blocks).
ZORUTIL_EXPORT bool ZORIsSecretName(const QString &name);
