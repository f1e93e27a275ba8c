/*
 * Creates the database state that the measurement tests share and gives them short ways to read it
 * back. The suite setup inserts companies and vehicles, asks the server for its date, then stores
 * the list from medicoes() through the program's own insert statement. Each test gets a new
 * connection component under the same name, and lista or relatorio opens a query that porId or ids
 * turns into plain values. The rows stay for the whole suite, so a test that changes one has to
 * put it back.
 */
#include "MeasurementFixture.h"
#include "data/U_Datamodule_Library.h"
#include "modules/temperature/MeasurementSql.h"

TestDatabase* MeasurementTest::server = nullptr;
QDate MeasurementTest::hoje;

namespace {

// Company 50: ranges stored low to high, a 200-day interval. Company 51: the
// export range stored high to low. Company 52: both frozen ranges stored high
// to low and an interval of 0 days. Company 53: bounds with decimals. Company
// 54: a chilled range across zero, its bounds of opposite signs.
const char* const kCadastros = R"SQL(
INSERT INTO vorel_fis.empresa (codigo_empresa, razao_social) VALUES
  (50, 'Classificação Teste Ltda'), (51, 'Exportação Invertida Ltda'), (52, 'Faixas Invertidas Ltda'),
  (53, 'Faixas Decimais Ltda'), (54, 'Faixa Sobre o Zero Ltda');
INSERT INTO vorel_ven.parametros (codigo_empresa, quantidade_dias_inspecao,
       temperatura_resfriado_ini, temperatura_resfriado_fim,
       temperatura_congelado_mi_ini, temperatura_congelado_mi_fim,
       temperatura_congelado_me_ini, temperatura_congelado_me_fim) VALUES
  (50, 200, 0, 7, -18, -12, -25, -15),
  (51,  30, 0, 7, -18, -12, -15, -25),
  (52,   0, 0, 7, -12, -18, -15, -25),
  (53,  30, 0.5, 7.5, -18.5, -12.5, -25, -15.25),
  (54,  30, -2, 3, -18, -12, -25, -15);
INSERT INTO vorel_fro.equipamento (codigo_equipamento, codigo_empresa, numero_placa, descricao, marca, modelo, ano_fabricacao) VALUES
  (9001, 50, 'TST-0001', 'Carreta Frigorífica de Teste', 'Scania', 'R 450', 2020),
  (9002, 50, 'TST-0002', 'Baú', NULL, NULL, NULL),
  (9003, 50, 'TST-0003', 'Baú', NULL, NULL, NULL),
  (9004, 50, 'AB''C-1%', 'Placa com aspas', NULL, NULL, NULL),
  (9005, 52, 'TST-0005', 'Baú', NULL, NULL, NULL),
  (9006, 54, 'TST-0006', 'Baú', NULL, NULL, NULL);
INSERT INTO vorel.usuario_empresa (usuario, codigo_empresa) VALUES
  ('vorel_admin', 50), ('vorel_admin', 51), ('vorel_admin', 52), ('vorel_admin', 53), ('vorel_admin', 54);
)SQL";

// One row to insert. QVariant is used where a case may need a null, and the defaults describe an
// ordinary measurement: ten days old, carrier 1, no driver code, equipment type 1.
struct Medicao {
    Medicao(int id, int empresa, int veiculo, QVariant temperatura, QVariant diasAtras = 10,
            QVariant transportadora = 1, QVariant motorista = {}, QVariant nomeMotorista = QStringLiteral("Avulso"),
            QVariant tipo = 1)
        : id(id), empresa(empresa), veiculo(veiculo), temperatura(std::move(temperatura)),
          diasAtras(std::move(diasAtras)), transportadora(std::move(transportadora)),
          motorista(std::move(motorista)), nomeMotorista(std::move(nomeMotorista)), tipo(std::move(tipo)) {}
    int id, empresa, veiculo;
    QVariant temperatura;
    QVariant diasAtras;  // null: no date
    QVariant transportadora, motorista, nomeMotorista, tipo;
};

// Ids matter here. The tests take the higher id as a vehicle's latest measurement, whatever the
// dates: 900106 is dated five days ahead, yet 900502 counts as the latest of vehicle 9001. A row
// added for an existing vehicle can therefore change what the latest scope returns.
QList<Medicao> medicoes()
{
    QList<Medicao> lista;
    // Classification cases, company 50: ids 900001 and on.
    const QVariant temperaturas[] = {4, -16, -13, -20, -10, 0, 7, -18, -12, -25, -1, 8, QVariant(), -12.5, 7.5};
    // Ids follow the position in the array, 900001 for 4 up to 900015 for 7.5, and the tests look
    // rows up by them, so a new value belongs at the end.
    int id = 900001;
    for (const QVariant& t : temperaturas) lista.append(Medicao{id++, 50, 9001, t});
    // Elapsed share of the 200-day interval.
    const QVariant dias[] = {159, 160, 198, 199, 200, -5, QVariant()};
    id = 900101;
    for (const QVariant& d : dias) lista.append(Medicao{id++, 50, 9001, 4, d});
    // Driver 1 with a typed name, then without one, to show which name the list takes. The second
    // row has no equipment type either.
    lista.append(Medicao{900301, 50, 9001, 4, 10, 1, 1, QStringLiteral("Nome Digitado"), 2});
    lista.append(Medicao{900302, 50, 9001, 4, 10, 1, 1, QVariant(), QVariant()});
    // Latest per vehicle: 9002's latest belongs to company 51.
    lista.append(Medicao{900401, 50, 9002, 4});
    lista.append(Medicao{900402, 51, 9002, 4});
    lista.append(Medicao{900403, 50, 9003, 4});
    lista.append(Medicao{900404, 50, 9003, -16});
    // Orientation of the frozen ranges; 9001's latest ends up in company 52.
    lista.append(Medicao{900501, 51, 9001, -16});
    lista.append(Medicao{900502, 52, 9001, -16, 1});
    lista.append(Medicao{900601, 50, 9004, 4});
    lista.append(Medicao{900701, 53, 9005, -20.25});
    // Below and above a range across zero: the sign of each deviation follows its own bound.
    lista.append(Medicao{900801, 54, 9006, -5});
    lista.append(Medicao{900802, 54, 9006, 5});
    return lista;
}

}  // namespace


void MeasurementTest::SetUpTestSuite()
{
    server = new TestDatabase;
    server->exec(kCadastros);

    // A static function has no fixture object, so it needs a component of its own. The query finds
    // it by the name Data_Base and, being declared later, is destroyed first.
    TDatabase db;
    db.DatabaseName = "Data_Base";
    db.setParams({"SERVER NAME=" + server->conninfo()});
    db.AfterConnect = [](TDatabase* d) { HabilitaSessaoVorel(d->DatabaseName); };
    TQuery q;
    q.DatabaseName = "Data_Base";
    q.SQL.setText("select current_date hoje");
    q.Open();
    // Taken from the server so that dates counted from it hold even where the client's clock or
    // time zone gives another day.
    hoje = q.FieldByName("hoje").AsDateTime().date();

    q.SQL.Assign(MeasurementSql::insercao());
    for (const Medicao& m : medicoes()) {
        q.ParamByName("id_equipamento_ctl_temperatura").setAsInteger(m.id);
        q.ParamByName("codigo_empresa").setAsInteger(m.empresa);
        q.ParamByName("codigo_equipamento").setAsInteger(m.veiculo);
        q.ParamByName("tipo_equipamento").setValue(m.tipo);
        // Days count backwards: 159 is a date 159 days ago, -5 one five days ahead. Null is
        // handled apart because toInt would make it 0, which means today.
        q.ParamByName("data_conferencia").setValue(m.diasAtras.isNull() ? QVariant() : QVariant(hoje.addDays(-m.diasAtras.toInt())));
        q.ParamByName("sequencial_transportadora").setValue(m.transportadora);
        q.ParamByName("codigo_motorista").setValue(m.motorista);
        q.ParamByName("nome_motorista").setValue(m.nomeMotorista);
        q.ParamByName("odometro_horimetro").setAsFloat(123456);
        q.ParamByName("marca_equipamento_frio").setAsString("Thermo King");
        q.ParamByName("data_hora_finalizacao").setAsDateTime(QDateTime(QDate(2026, 1, 2), QTime(7, 8, 9)));
        q.ParamByName("temperatura_veiculo").setValue(m.temperatura.isNull() ? QVariant() : QVariant(m.temperatura.toDouble()));
        q.ParamByName("temperatura_termometro").setValue(QVariant());
        q.ParamByName("observacao").setValue(QVariant());
        q.ExecSQL();
    }
}

void MeasurementTest::TearDownTestSuite()
{
    delete server;
    server = nullptr;
}

// GoogleTest builds a new fixture object per test, so db needs its settings each time. They must
// be in place before the first statement, which is what connects.
void MeasurementTest::SetUp()
{
    db.DatabaseName = "Data_Base";
    db.setParams({"SERVER NAME=" + server->conninfo()});
    db.AfterConnect = [](TDatabase* d) { HabilitaSessaoVorel(d->DatabaseName); };
}

std::unique_ptr<TQuery> MeasurementTest::lista(double empresa, int escopo, const QString& placa)
{
    auto q = std::make_unique<TQuery>();
    q->DatabaseName = "Data_Base";
    q->SQL.Assign(MeasurementSql::medicao());
    MeasurementSql::preparaPesquisa(*q, empresa, escopo, placa);
    q->Open();
    return q;
}

std::unique_ptr<TQuery> MeasurementTest::relatorio(double empresa, int escopo, double id)
{
    auto q = std::make_unique<TQuery>();
    q->DatabaseName = "Data_Base";
    q->SQL.Assign(MeasurementSql::medicao());
    MeasurementSql::preparaRelatorio(*q, empresa, escopo, id);
    q->Open();
    return q;
}

std::map<int, QVariantMap> MeasurementTest::porId(TQuery& query)
{
    // The map holds copies of the values, so it may outlive the query; that is what lets tests
    // write porId(*lista(...)) on a temporary. A repeated id would keep its last row.
    std::map<int, QVariantMap> linhas;
    for (query.First(); !query.Eof(); query.Next()) {
        QVariantMap linha;
        for (int i = 0; i < query.FieldCount(); ++i) linha[query.Fields(i)->FieldName()] = query.Fields(i)->Value();
        linhas[int(query.FieldByName("id_equipamento_ctl_temperatura").AsInteger())] = linha;
    }
    return linhas;
}

QList<int> MeasurementTest::ids(TQuery& query)
{
    QList<int> lista;
    for (query.First(); !query.Eof(); query.Next())
        lista.append(int(query.FieldByName("id_equipamento_ctl_temperatura").AsInteger()));
    // Sorted so that expected lists don't depend on row order. Duplicates stay, so a row returned
    // twice still fails the comparison.
    std::sort(lista.begin(), lista.end());
    return lista;
}
