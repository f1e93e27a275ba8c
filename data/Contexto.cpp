#include "Contexto.h"
#include "db/DataSet.h"
#include "db/Errors.h"
#include "db/Query.h"
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>

namespace {

std::unique_ptr<TQuery> runtimeQuery(const QString& sql, const QString& database = "Data_Base")
{
    auto query = std::make_unique<TQuery>();
    query->DatabaseName = database;
    query->SQL.setText(sql);
    return query;
}

QString upperAscii(QString text)
{
    for (QChar& c : text)
        if (c >= 'a' && c <= 'z') c = QChar(c.unicode() - 'a' + 'A');
    return text;
}

}  // namespace

namespace ContextoSql {
const QString LogotipoEmpresa = QStringLiteral("SELECT LOGOTIPO FROM VOREL_FIS.EMPRESA\n"
                                               " WHERE CODIGO_EMPRESA = vorel.get_empresa()");
// session_user: current_user is the role vorel_user once it is enabled.
const QString UsuarioBanco = QStringLiteral("select session_user \"USER\"");
// The name is a value: the server reads it as a relation name and nextval
// refuses anything that is not a sequence.
const QString ProximoSequencial = QStringLiteral("SELECT nextval(CAST(:nome AS regclass)) SEQUENCIAL");
// Truncated: LOCALTIMESTAMP(0) rounds to the nearest second, half a
// second into the future.
const QString DataHoraServidor =
    QStringLiteral("SELECT date_trunc('second', LOCALTIMESTAMP) \"Data\"");
}  // namespace ContextoSql

QString NomeEmpresa(double codigo)
{
    if (codigo <= 0) return QStringLiteral("<Todas>");
    // Codes are integers: a fraction or a code beyond their range names no
    // company (the server would refuse it as a key).
    if (!(codigo == std::floor(codigo) && codigo <= std::numeric_limits<qint32>::max())) return QString();
    auto query = runtimeQuery("select razao_social NOME from vorel_fis.empresa WHERE codigo_empresa=:empresa");
    query->ParamByName("empresa").setAsFloat(codigo);
    query->Open();
    if (query->IsEmpty()) return QString();
    return upperAscii(query->FieldByName("NOME").AsString());
}

std::optional<QImage> LogotipoEmpresa()
{
    try {
        auto query = runtimeQuery(ContextoSql::LogotipoEmpresa);
        query->Open();
        if (query->IsEmpty() || query->FieldByName("LOGOTIPO").IsNull()) return std::nullopt;
        QImage image = QImage::fromData(query->FieldByName("LOGOTIPO").AsBytes(), "BMP");
        if (image.isNull()) return std::nullopt;
        return image;
    } catch (const std::exception&) {
        // A report prints without its logo rather than not at all.
        return std::nullopt;
    }
}

QString UsuarioBanco()
{
    auto query = runtimeQuery(ContextoSql::UsuarioBanco);
    query->Open();
    return query->FieldByName("USER").AsString();
}

QVariant BuscaCampo(const QString& table, const QString& column, const QString& keyColumn,
                    const QString& condition, const QVariant& key)
{
    auto query = runtimeQuery("SELECT " + column + " FROM " + table + " WHERE " + keyColumn + " = :1", "data_base");
    if (!condition.isEmpty()) query->SQL.Add("AND (" + condition + ")");
    // Empty text is null, as the original database read it; bound as '' it
    // would match empty values or fail on a numeric key.
    const QString text = key.isNull() ? QString() : key.toString();
    if (text.isEmpty())
        query->ParamByName("1").Clear();
    else
        query->ParamByName("1").setAsString(text);
    try {
        query->Open();
    } catch (const EDatabaseError& e) {
        // A key the key column's type cannot hold (1.5 or 1e12 for an
        // integer code, a NUL in a text) is a key no row has.
        static const std::set<std::string> semLinha{"22P02", "22003", "22021"};
        if (!semLinha.count(e.sqlState())) throw;
        return QVariant();
    }
    if (query->IsEmpty()) return QVariant();
    return query->Fields(0)->Value();
}

QVariant EmpresaAtual()
{
    auto query = runtimeQuery("select vorel.get_empresa() EMPRESA");
    query->Open();
    return QVariant(int(query->FieldByName("EMPRESA").AsInteger()));
}

double ProximoSequencial(const QString& sequencia)
{
    const QString nome = sequencia.trimmed();
    try {
        auto query = runtimeQuery(ContextoSql::ProximoSequencial);
        query->ParamByName("nome").setAsString(nome);
        query->Open();
        return query->FieldByName("SEQUENCIAL").AsFloat();
    } catch (const std::exception&) {
        throw std::runtime_error(("Sequence " + nome + " não existe!").toStdString());
    }
}

QDateTime DataHoraServidor()
{
    auto query = runtimeQuery(ContextoSql::DataHoraServidor);
    query->Open();
    const QDateTime agora = query->FieldByName("Data").AsDateTime();
    if (!agora.isValid())
        throw EDatabaseError("A data e hora do servidor não puderam ser lidas.");
    return agora;
}

bool RegistroModificado(const TDataSet* dataSet)
{
    if (!dataSet || !dataSet->Active() || dataSet->IsEmpty()) return false;
    for (int i = 0; i < dataSet->FieldCount(); ++i) {
        const TField* field = dataSet->Fields(i);
        if (isBlobFieldType(field->DataType())) {
            if (field->Modified()) return true;
        } else if (dataSet->State() == dsEdit) {
            if (field->NewValue().toString() != field->OldValue().toString()) return true;
        } else if (dataSet->State() == dsInsert) {
            if (!field->IsNull()) return true;
        }
    }
    return false;
}

QString LeParametrosSessao()
{
    auto query = runtimeQuery("select * from vorel.vorel_session where name like '*BDE*%' order by n_value", "data_base");
    query->Open();
    QString text;
    for (query->First(); !query->Eof(); query->Next())
        text += query->FieldByName("name").AsString().remove("*BDE*") + "=" + query->FieldByName("c_value").AsString() + "\r\n";
    query->Close();
    query->SQL.setText("delete from vorel.vorel_session where name like '*BDE*%'");
    query->ExecSQL();
    return text;
}

QVariant Iif(const QVariant& condicao, const QVariant& seVerdadeiro, const QVariant& seFalso)
{
    bool valor = false;
    if (condicao.isNull()) {
        throw EConvertError("Could not convert variant of type (Null) into type (Boolean)");
    } else if (condicao.typeId() == QMetaType::QString) {
        const QString text = condicao.toString().trimmed();
        bool numeric = false;
        const double number = text.toDouble(&numeric);
        if (numeric) valor = number != 0;
        else if (text.compare("true", Qt::CaseInsensitive) == 0) valor = true;
        else if (text.compare("false", Qt::CaseInsensitive) == 0) valor = false;
        else throw EConvertError("Could not convert variant of type (String) into type (Boolean)");
    } else if (condicao.canConvert<double>()) {
        valor = condicao.toDouble() != 0;
    } else {
        throw EConvertError(QStringLiteral("Could not convert variant of type (%1) into type (Boolean)")
                                .arg(condicao.typeName()).toStdString());
    }
    return valor ? seVerdadeiro : seFalso;
}
