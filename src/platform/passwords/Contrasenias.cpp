/*
 * Hashes and checks passwords in libsodium's Argon2id string format, starting the library once
 * before any call. verifica always runs a full check, putting a fixed hash in place of a stored
 * value that is not one, and reports the hash it checks against to an optional observer.
 * verificaSinUsuario goes through the same path so that it spends a real check's time.
 */
#include "platform/passwords/Contrasenias.h"

#include <sodium.h>
#include <stdexcept>

namespace contrasenias {

namespace {
void inicia()
{
    // The static is set by the first call only; if start-up failed, every later call throws too.
    static const bool listo = sodium_init() >= 0;
    if (!listo)
        throw std::runtime_error("libsodium could not start");
}

std::function<void(const QString&)>& observador()
{
    static std::function<void(const QString&)> o;
    return o;
}
}  // namespace

QString hash(const QString& contrasenia)
{
    inicia();
    const QByteArray plano = contrasenia.toUtf8();
    char salida[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(salida, plano.constData(), quint64(plano.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("password hash failed");
    return QString::fromLatin1(salida);
}

bool verifica(const QString& hashGuardado, const QString& contrasenia)
{
    inicia();
    QByteArray h = hashGuardado.toLatin1();
    // What is not a hash (an empty password stored) opens nothing, and is
    // refused only after a real check's time, so that the answer's time
    // tells no one which users have no password.
    const bool esHash = !h.isEmpty() && h.size() < crypto_pwhash_STRBYTES &&
                        crypto_pwhash_str_needs_rehash(h.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                                       crypto_pwhash_MEMLIMIT_INTERACTIVE) != -1;
    if (!esHash)
        h = hashSinUsuario().toLatin1();
    if (observador())
        observador()(QString::fromLatin1(h));
    // The zero-filled buffer keeps the copied hash NUL-terminated, as crypto_pwhash_str_verify
    // expects.
    char guardado[crypto_pwhash_STRBYTES] = {};
    std::copy(h.begin(), h.end(), guardado);
    const QByteArray plano = contrasenia.toUtf8();
    // The check runs before esHash is tested, so a value that is not a hash still costs a full
    // check before giving false.
    return crypto_pwhash_str_verify(guardado, plano.constData(), quint64(plano.size())) == 0 && esHash;
}

const QString& hashSinUsuario()
{
    static const QString ficticio = QStringLiteral(
        "$argon2id$v=19$m=65536,t=2,p=1$aXpGVMeHHCxoawdCTpUhpQ$tgid6L+S9zRu3McEe+N+s/X7cg/OwsgCh9//MSrOF7c");
    return ficticio;
}

bool verificaSinUsuario(const QString& contrasenia)
{
    // The result is ignored; only the time spent matters.
    verifica(hashSinUsuario(), contrasenia);
    return false;
}

QString parametrosDe(const QString& hash)
{
    // "$argon2id$v=19$m=…,t=…,p=…$salt$digest": the first four fields.
    return hash.section(QLatin1Char('$'), 0, 3);
}

void observaVerificaciones(std::function<void(const QString& hash)> o)
{
    observador() = std::move(o);
}

}  // namespace contrasenias
