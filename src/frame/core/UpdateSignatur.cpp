/*
 * Verifies Ed25519 signatures with OpenSSL, for data in memory or for a whole file. The file check
 * reads everything and passes it to the memory check, which loads the PEM key, prepares a context
 * and verifies in one call. A failure at any step gives false, the same answer as a wrong
 * signature.
 */
#include "frame/core/UpdateSignatur.h"

#include <QFile>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace {

// The release key's public half; its private half signs update programs and never leaves the maker.
constexpr char updateSchluesselPem[] = "-----BEGIN PUBLIC KEY-----\n"
                                       "MCowBQYDK2VwAyEAtpu354OycK4XbUPlptFE0rUieI3I2WscTvCS2xS4Xng=\n"
                                       "-----END PUBLIC KEY-----\n";

constexpr int ed25519SignaturLaenge = 64;

// The three deleters let unique_ptr release the OpenSSL objects on every return path.
struct BioFrei
{
    void operator()(BIO* bio) const { BIO_free(bio); }
};
struct SchluesselFrei
{
    void operator()(EVP_PKEY* schluessel) const { EVP_PKEY_free(schluessel); }
};
struct KontextFrei
{
    void operator()(EVP_MD_CTX* kontext) const { EVP_MD_CTX_free(kontext); }
};

} // namespace

QByteArray UpdateSchluessel()
{
    return QByteArray(updateSchluesselPem);
}

bool SignaturPruefen(const QByteArray& Daten, const QByteArray& Signatur, const QByteArray& SchluesselPem)
{
    if (Signatur.size() != ed25519SignaturLaenge)
        return false;
    // The BIO reads straight from the caller's bytes without copying them, so SchluesselPem must
    // stay unchanged while it is in use.
    const std::unique_ptr<BIO, BioFrei> bio(BIO_new_mem_buf(SchluesselPem.constData(), int(SchluesselPem.size())));
    if (!bio)
        return false;
    const std::unique_ptr<EVP_PKEY, SchluesselFrei> schluessel(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    // PEM can hold other key types too; only Ed25519 is accepted, matching the fixed signature
    // length.
    if (!schluessel || EVP_PKEY_get_id(schluessel.get()) != EVP_PKEY_ED25519)
        return false;
    const std::unique_ptr<EVP_MD_CTX, KontextFrei> kontext(EVP_MD_CTX_new());
    // The digest stays null because Ed25519 does its own hashing and takes the message whole;
    // naming a digest would make the call fail.
    if (!kontext || EVP_DigestVerifyInit(kontext.get(), nullptr, nullptr, nullptr, schluessel.get()) != 1)
        return false;
    // OpenSSL answers 1 for a match and 0 or a negative number otherwise, so the result is
    // compared with 1 and not used as a truth value.
    return EVP_DigestVerify(kontext.get(), reinterpret_cast<const unsigned char*>(Signatur.constData()),
                            size_t(Signatur.size()), reinterpret_cast<const unsigned char*>(Daten.constData()),
                            size_t(Daten.size())) == 1;
}

bool UpdateProgrammPruefen(const QString& Datei, const QByteArray& Signatur, const QByteArray& SchluesselPem)
{
    QFile datei(Datei);
    if (!datei.open(QIODevice::ReadOnly))
        return false;
    const QByteArray daten = datei.readAll();
    // readAll reports no error of its own; a shorter result shows that the read broke off.
    if (daten.size() != datei.size())
        return false;
    return SignaturPruefen(daten, Signatur, SchluesselPem);
}
