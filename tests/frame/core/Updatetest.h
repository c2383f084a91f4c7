#pragma once

// What the tests of the online update share: an update program and a key to sign it with.

#include <QByteArray>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>
#include <stdexcept>

// An update program: a script that leaves the file "marker" in its folder.
inline const QByteArray Updateskript = "#!/bin/sh\necho gestartet > \"$(dirname \"$0\")/marker\"\n";

// An Ed25519 key pair made for one test run, to sign update programs the way the maker signs them.
class Testschluessel
{
public:
    Testschluessel()
        : m_schluessel(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), &EVP_PKEY_free)
    {
        if (!m_schluessel)
            throw std::runtime_error("no Ed25519 key");
    }

    // The public half as PEM, as the program carries it.
    QByteArray oeffentlichPem() const
    {
        const std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
        PEM_write_bio_PUBKEY(bio.get(), m_schluessel.get());
        char* daten = nullptr;
        const long laenge = BIO_get_mem_data(bio.get(), &daten);
        return QByteArray(daten, laenge);
    }

    // The detached signature of the bytes (64 bytes).
    QByteArray signieren(const QByteArray& daten) const
    {
        const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> kontext(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
        size_t laenge = 64;
        QByteArray signatur(64, '\0');
        if (EVP_DigestSignInit(kontext.get(), nullptr, nullptr, nullptr, m_schluessel.get()) != 1
            || EVP_DigestSign(kontext.get(), reinterpret_cast<unsigned char*>(signatur.data()), &laenge,
                              reinterpret_cast<const unsigned char*>(daten.constData()), size_t(daten.size())) != 1)
            throw std::runtime_error("cannot sign");
        return signatur;
    }

private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> m_schluessel;
};
