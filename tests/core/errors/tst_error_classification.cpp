#include "backend_client/backend_errors.h"
#include "core/errors/error_helpers.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QTest>

using namespace corvella;

Q_DECLARE_METATYPE(corvella::ErrorKind)

class TestErrorClassification : public QObject
{
    Q_OBJECT

private slots:
    void transportCodes_data();
    void transportCodes();
    void appErrors_data();
    void appErrors();
    void backendClientErrors();
    void anythingThrownIsClassified();
};

void TestErrorClassification::transportCodes_data()
{
    QTest::addColumn<QNetworkReply::NetworkError>("code");
    QTest::addColumn<ErrorKind>("kind");

    using E = QNetworkReply::NetworkError;
    QTest::newRow("refused") << E::ConnectionRefusedError << ErrorKind::socket;
    QTest::newRow("reset") << E::RemoteHostClosedError << ErrorKind::socket;
    QTest::newRow("name lookup") << E::HostNotFoundError << ErrorKind::socket;
    QTest::newRow("network down") << E::TemporaryNetworkFailureError << ErrorKind::socket;
    QTest::newRow("time-out") << E::TimeoutError << ErrorKind::timeout;
    QTest::newRow("proxy time-out") << E::ProxyTimeoutError << ErrorKind::timeout;
    QTest::newRow("tls") << E::SslHandshakeFailedError << ErrorKind::tlsHandshake;
    QTest::newRow("cancelled") << E::OperationCanceledError << ErrorKind::httpClient;
    QTest::newRow("unknown network") << E::UnknownNetworkError << ErrorKind::httpClient;
    QTest::newRow("protocol failure") << E::ProtocolFailure << ErrorKind::httpClient;
    QTest::newRow("too many redirects") << E::TooManyRedirectsError << ErrorKind::other;
    QTest::newRow("http 404 arrived") << E::ContentNotFoundError << ErrorKind::other;
    QTest::newRow("http 500 arrived") << E::InternalServerError << ErrorKind::other;
}

void TestErrorClassification::transportCodes()
{
    QFETCH(QNetworkReply::NetworkError, code);
    QFETCH(ErrorKind, kind);
    QCOMPARE(transportErrorKind(code), kind);
    const TransportError error(code, QStringLiteral("transport"));
    QCOMPARE(classifyError(error).kind, kind);
    QCOMPARE(isTransientError(error), kind != ErrorKind::other);
}

void TestErrorClassification::appErrors_data()
{
    QTest::addColumn<std::exception_ptr>("error");
    QTest::addColumn<ErrorKind>("kind");
    QTest::addColumn<QString>("typeName");

    QTest::newRow("time-out") << std::make_exception_ptr(TimeoutError(QStringLiteral("probe"))) << ErrorKind::timeout
                              << "TimeoutError";
    QTest::newRow("format") << std::make_exception_ptr(FormatError(QStringLiteral("bad json"))) << ErrorKind::format
                            << "FormatError";
    QTest::newRow("socket") << std::make_exception_ptr(TransportError(QNetworkReply::HostNotFoundError, "x"))
                            << ErrorKind::socket << "SocketError";
    QTest::newRow("standard library") << std::make_exception_ptr(std::out_of_range("index"))
                                      << ErrorKind::other << "std::out_of_range";
}

void TestErrorClassification::appErrors()
{
    QFETCH(std::exception_ptr, error);
    QFETCH(ErrorKind, kind);
    QFETCH(QString, typeName);
    const ClassifiedError classified = classifyError(error);
    QCOMPARE(classified.kind, kind);
    QCOMPARE(classified.typeName, typeName);
}

void TestErrorClassification::backendClientErrors()
{
    const QVariantMap details{{"message", "Folder name taken"}};
    const ClassifiedError function = classifyError(std::make_exception_ptr(
        FunctionError(FunctionError::Kind::http, 409, details, QStringLiteral("Conflict"))));
    QCOMPARE(function.kind, ErrorKind::function);
    QCOMPARE(function.functionStatus, 409);
    QCOMPARE(function.details.toMap(), details);
    QCOMPARE(function.reasonPhrase, "Conflict");
    // The backend client decodes JSON bodies into JSON values; the helpers read them like maps.
    const QVariant jsonDetails = QVariant::fromValue(QJsonValue(QJsonObject{{"message", "Folder name taken"}}));
    const ClassifiedError fromJson = classifyError(std::make_exception_ptr(
        FunctionError(FunctionError::Kind::http, 409, jsonDetails, QStringLiteral("Conflict"))));
    QCOMPARE(fromJson.details.toMap(), details);
    QCOMPARE(friendlyErrorMessage(fromJson), "Folder name taken");
    QCOMPARE(safeErrorText(std::make_exception_ptr(FunctionError(FunctionError::Kind::fetch, 0, {}, {}))),
             "FunctionException(status: 0)");

    const ClassifiedError auth = classifyError(std::make_exception_ptr(
        AuthError("Token has expired", QStringLiteral("403"), QStringLiteral("otp_expired"))));
    QCOMPARE(auth.kind, ErrorKind::authService);
    QCOMPARE(auth.message, "Token has expired");
    QCOMPARE(auth.status, std::optional<QString>("403"));
    QCOMPARE(auth.code, std::optional<QString>("otp_expired"));
    QCOMPARE(classifyError(std::make_exception_ptr(AuthSessionMissingError())).kind, ErrorKind::authService);

    const auto unreachable = std::make_exception_ptr(AuthRetryableFetchError("Failed host lookup"));
    QCOMPARE(classifyError(unreachable).kind, ErrorKind::retryableFetch);
    QVERIFY(isTransientError(unreachable));

    const ClassifiedError storage = classifyError(std::make_exception_ptr(StorageError("exists", "409")));
    QCOMPARE(storage.kind, ErrorKind::storage);
    QCOMPARE(storage.storageStatus, std::optional<QString>("409"));
    QCOMPARE(classifyError(std::make_exception_ptr(StorageError("x", ""))).storageStatus, std::nullopt);

    const auto noReply = std::make_exception_ptr(RetryableFetchError("connection refused"));
    QCOMPARE(classifyError(noReply).kind, ErrorKind::httpClient);
    QVERIFY(isTransientError(noReply));

    const auto rest = std::make_exception_ptr(PostgrestError("duplicate key", 409, "23505"));
    QCOMPARE(classifyError(rest).kind, ErrorKind::other);
    QCOMPARE(classifyError(rest).typeName, "PostgrestError");
    QVERIFY(!isTransientError(rest));
}

void TestErrorClassification::anythingThrownIsClassified()
{
    // GIVEN failures that are not standard exceptions, or no failure at all
    const std::exception_ptr notStandard = std::make_exception_ptr(42);
    const std::exception_ptr none;
    // THEN every helper still answers
    QCOMPARE(classifyError(notStandard).kind, ErrorKind::other);
    QCOMPARE(classifyError(none).kind, ErrorKind::other);
    QVERIFY(!friendlyErrorMessage(notStandard).isEmpty());
    QVERIFY(!isTransientError(none));
    QCOMPARE(safeErrorText(notStandard), "unknown error");
}

QTEST_GUILESS_MAIN(TestErrorClassification)
#include "tst_error_classification.moc"
