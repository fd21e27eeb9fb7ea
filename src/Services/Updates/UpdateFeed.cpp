/*
 * Turns the raw bytes of a release feed into checked fields, or into the first reason to refuse
 * them. verifyAndParse() is the entry for bytes whose signature is still unchecked: it limits
 * their size, checks the signature over them and passes the same bytes on to parse(), which looks
 * at form and ranges alone. The helpers answer a bad value with an empty optional, and parse()
 * turns that into a malformedFeed failure whose detail is the field's JSON name. A half-filled
 * feed never leaves parse().
 */
#include "Services/Updates/UpdateFeed.h"

#include "Services/Updates/AppVersion.h"
#include "Services/Updates/Ed25519Verifier.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace lumaro {

namespace {

// Integers above this lose precision in JSON numbers.
constexpr double largestExactInteger = 9007199254740992.0;

UpdateFailure malformed(const QString& detail)
{
    return {UpdateFailure::Kind::malformedFeed, detail};
}

// Accepts a JSON number without a fraction inside the range: 27 passes, 27.5 fails because floor
// gives 27, and a missing field or a quoted "27" fails as not a number.
std::optional<qint64> wholeNumber(const QJsonValue& value, qint64 minimum, qint64 maximum)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // The largest qint64 rounds up to 2^63 as a double, which no longer fits; the
    // largestExactInteger bound is what keeps the cast below in range.
    if (std::floor(number) != number || number > largestExactInteger || number < double(minimum)
        || number > double(maximum))
        return std::nullopt;
    return static_cast<qint64>(number);
}

std::optional<QByteArray> strictBase64(const QJsonValue& value)
{
    if (!value.isString())
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(
        value.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return decoded.decoded;
}

bool isHex(const QString& text)
{
    for (const QChar c : text)
        if (!c.isDigit() && !(c >= u'a' && c <= u'f') && !(c >= u'A' && c <= u'F'))
            return false;
    return true;
}

// Line feeds and tabs pass when allowed, but a carriage return is still refused. Format characters
// count too, since a direction override, for example, can make text read differently from what it
// holds.
bool hasControlCharacters(const QString& text, bool allowLineBreaks)
{
    for (const QChar c : text) {
        if (allowLineBreaks && (c == u'\n' || c == u'\t'))
            continue;
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return true;
    }
    return false;
}

}  // namespace

QUrl UpdateFeed::signatureUrl(const QUrl& feedUrl)
{
    QUrl url = feedUrl;
    // Only the path grows, so a query stays behind it: feed.json?a=1 becomes feed.json.sig?a=1.
    url.setPath(feedUrl.path() + QStringLiteral(".sig"));
    return url;
}

std::variant<UpdateFeed, UpdateFailure> UpdateFeed::verifyAndParse(const QByteArray& feedBytes,
    const QByteArray& signatureText, const QByteArray& publicKey, const QUrl& feedUrl)
{
    if (feedBytes.size() > maximumFeedSize || signatureText.size() > maximumSignatureFileSize)
        return UpdateFailure {UpdateFailure::Kind::tooLarge, {}};
    // Strict decoding refuses white space, so the line end that often closes a text file is
    // trimmed first.
    const auto signature
        = QByteArray::fromBase64Encoding(signatureText.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!signature || !Ed25519Verifier::verify(publicKey, feedBytes, signature.decoded))
        return UpdateFailure {UpdateFailure::Kind::badSignature, {}};
    return parse(feedBytes, feedUrl);
}

std::variant<UpdateFeed, UpdateFailure> UpdateFeed::parse(const QByteArray& feedBytes, const QUrl& feedUrl)
{
    // Repeated because parse() can be called without verifyAndParse().
    if (feedBytes.size() > maximumFeedSize)
        return UpdateFailure {UpdateFailure::Kind::tooLarge, {}};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(feedBytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return malformed(QStringLiteral("not a JSON object"));
    const QJsonObject root = document.object();

    UpdateFeed feed;
    feed.version = root.value(QStringLiteral("version")).toString();
    if (!AppVersion::isWellFormed(feed.version))
        return malformed(QStringLiteral("version"));
    const auto build
        = wholeNumber(root.value(QStringLiteral("build")), 1, std::numeric_limits<qint64>::max());
    if (!build)
        return malformed(QStringLiteral("build"));
    feed.build = *build;

    const QJsonValue notes = root.value(QStringLiteral("releaseNotes"));
    // Notes may be left out, but a JSON null is neither undefined nor a string and is refused.
    if (!notes.isUndefined() && !notes.isString())
        return malformed(QStringLiteral("releaseNotes"));
    feed.releaseNotes = notes.toString();
    if (feed.releaseNotes.size() > maximumReleaseNotesLength || hasControlCharacters(feed.releaseNotes, true))
        return malformed(QStringLiteral("releaseNotes"));

    const QJsonValue minimum = root.value(QStringLiteral("minimumBuild"));
    // Left out, the field keeps its default of 0; present but invalid, it fails the whole feed.
    if (!minimum.isUndefined()) {
        const auto minimumBuild = wholeNumber(minimum, 0, std::numeric_limits<qint64>::max());
        if (!minimumBuild)
            return malformed(QStringLiteral("minimumBuild"));
        feed.minimumBuild = *minimumBuild;
    }

    const QJsonValue archiveValue = root.value(QStringLiteral("archive"));
    if (!archiveValue.isObject())
        return malformed(QStringLiteral("archive"));
    const QJsonObject archive = archiveValue.toObject();
    feed.archiveUrl = QUrl(archive.value(QStringLiteral("url")).toString(), QUrl::StrictMode);
    const bool secure
        = feed.archiveUrl.scheme() == QStringLiteral("https") && !feed.archiveUrl.host().isEmpty();
    // A file address counts only when the feed is a local file itself, so a feed fetched over
    // https cannot point at a file on this computer.
    const bool localFromLocal = feed.archiveUrl.scheme() == QStringLiteral("file")
        && feedUrl.scheme() == QStringLiteral("file") && !feed.archiveUrl.path().isEmpty();
    if (!feed.archiveUrl.isValid() || feed.archiveUrl.isRelative() || !(secure || localFromLocal))
        return malformed(QStringLiteral("archive.url"));
    const auto length = wholeNumber(archive.value(QStringLiteral("length")), 1, maximumArchiveSize);
    if (!length)
        return malformed(QStringLiteral("archive.length"));
    feed.archiveLength = *length;
    const QString digest = archive.value(QStringLiteral("sha256")).toString();
    if (digest.size() != 64 || !isHex(digest))
        return malformed(QStringLiteral("archive.sha256"));
    feed.archiveSha256 = QByteArray::fromHex(digest.toLatin1());
    // Only the form is checked here; UpdateInstallation::verifyArchive() tests the signature
    // against the archive's bytes.
    const auto signature = strictBase64(archive.value(QStringLiteral("signature")));
    if (!signature || signature->size() != 64)
        return malformed(QStringLiteral("archive.signature"));
    feed.archiveSignature = *signature;
    return feed;
}

}  // namespace lumaro
