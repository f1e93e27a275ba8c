#include "MeasurementSql.h"
#include "data/SqlSections.h"
#include "db/Query.h"

namespace MeasurementSql {

namespace {

QStringList linhas(const QString& texto)
{
    QStringList resultado = texto.split('\n');
    while (!resultado.isEmpty() && resultado.first().isEmpty()) resultado.removeFirst();
    while (!resultado.isEmpty() && resultado.last().trimmed().isEmpty()) resultado.removeLast();
    return resultado;
}

// The outer select over the union of the two branches (kRamo, below).
// Oracle's "||" read a null as empty text; here a missing deviation is made empty.
const char* const kMedicao = R"SQL(
select tmp.*
      ,tmp.descricao_temp_resfriado_temp || '  ' || coalesce(tmp.variacao_temp_resfriado, '') descricao_temp_resfriado
      ,tmp.descricao_temp_congelado_mi_t || '  ' || coalesce(tmp.variacao_temp_congelado_mi, '') descricao_temp_congelado_mi
      ,tmp.descricao_temp_congelado_me_t || '  ' || coalesce(tmp.variacao_temp_congelado_me, '') descricao_temp_congelado_me
  from (
%1
union all
%2
       ) tmp
)SQL";

// The range tests of a measurement "ctl" against its company's parameters "p",
// each bound pair read either way round: a null temperature or bound makes a
// test null, which no CASE takes as true.
const char* const kFaixas = R"SQL(ctl.temperatura_veiculo between p.temperatura_resfriado_ini and p.temperatura_resfriado_fim
                    or ctl.temperatura_veiculo between p.temperatura_resfriado_fim and p.temperatura_resfriado_ini resfriado,
                       ctl.temperatura_veiculo between p.temperatura_congelado_mi_ini and p.temperatura_congelado_mi_fim
                    or ctl.temperatura_veiculo between p.temperatura_congelado_mi_fim and p.temperatura_congelado_mi_ini congelado_mi,
                       ctl.temperatura_veiculo between p.temperatura_congelado_me_ini and p.temperatura_congelado_me_fim
                    or ctl.temperatura_veiculo between p.temperatura_congelado_me_fim and p.temperatura_congelado_me_ini congelado_me,
                       ctl.temperatura_veiculo between p.temperatura_congelado_mi_ini and p.temperatura_congelado_mi_fim congelado_mi_ab,
                       ctl.temperatura_veiculo between p.temperatura_congelado_mi_fim and p.temperatura_congelado_mi_ini congelado_mi_ba,
                       ctl.temperatura_veiculo between p.temperatura_congelado_me_ini and p.temperatura_congelado_me_fim congelado_me_ab,
                       ctl.temperatura_veiculo between p.temperatura_congelado_me_fim and p.temperatura_congelado_me_ini congelado_me_ba)SQL";

// The verdict from those tests, held in the lateral "r".
const char* const kResultado = R"SQL(case when r.resfriado then 'Aprovado Resfriado - MI'
            when (r.congelado_mi_ab and r.congelado_me_ab)
              or (r.congelado_mi_ba and r.congelado_me_ba) then 'Aprovado Congelado - MI/ME'
            when r.congelado_mi then 'Aprovado Congelado - MI'
            when r.congelado_me then 'Aprovado Congelado - ME'
            else 'Reprovado'
       end)SQL";

// The deviation from one range (%1: resfriado, congelado_mi or congelado_me), one
// column of a branch.
const char* const kVariacao = R"SQL(      ,case when ctl.temperatura_veiculo <= p.temperatura_%1_ini
            then 'Variação: ' || vorel.numero_texto(case when p.temperatura_%1_ini >= 0 then ctl.temperatura_veiculo - p.temperatura_%1_ini
                                                         else p.temperatura_%1_ini - ctl.temperatura_veiculo end) || ' Cº'
            when ctl.temperatura_veiculo > p.temperatura_%1_fim
            then 'Variação: ' || vorel.numero_texto(case when p.temperatura_%1_fim >= 0 then ctl.temperatura_veiculo - p.temperatura_%1_fim
                                                         else p.temperatura_%1_fim - ctl.temperatura_veiculo end) || ' Cº'
       end variacao_temp_%1)SQL";

// One branch. Both select the same columns from the same tables and differ
// only in the scope condition (%1); as :ultima_placa is 0 or 1, exactly one of
// them yields rows. The lateral "r" holds the range tests (%3) the verdict (%2)
// reads, and the three deviations (kVariacao) come in at %4. A zero inspection
// interval gives a null percentage (icon 3) instead of a division error.
//
// The server does per row only what depends on the row:
// - the company's parameter row "p" carries what depends on the company alone,
//   the expected-range texts; OFFSET 0 keeps the planner from copying their
//   expressions into every row, so they are made once per list (and, unlike
//   a subquery of its own, costs the planner no further relation to join);
// - the vehicle's row keeps its description's first 30 characters
//   (descricao_lista, written by the server with the row);
// - with a positive interval q the action icon compares whole numbers:
//   d / q * 100 < 80 exactly when 100 d < 80 q (and so for 99); another
//   interval keeps the division;
// - a deviation tests each bound once, then picks the sign by the bound.
const char* const kRamo = R"SQL(select ctl.*
      ,emp.razao_social
      ,p.quantidade_dias_inspecao
      ,ctl.data_conferencia + p.quantidade_dias_inspecao data_proxima_acao
      ,%2 status
      ,case when p.quantidade_dias_inspecao > 0
            then case when 100 * r.dias_decorridos < 80 * CAST(p.quantidade_dias_inspecao AS bigint) then 1
                      when 100 * r.dias_decorridos <= 99 * CAST(p.quantidade_dias_inspecao AS bigint) then 2
                      else 3
                 end
            when r.percentual_inspecao < 80 then 1
            when r.percentual_inspecao between 80 and 99 then 2
            else 3
       end status_icone_acao
      ,f.codigo_funcionario
      ,t.razao_social razao_transportadora
      ,eq1.numero_placa placa
      ,eq1.descricao_lista descricao_equipamento
      ,case ctl.tipo_equipamento when 1 then 'Carreta' when 2 then 'Truk' else 'Outros' end descricao_tipo_equipamento
      ,case when r.resfriado or r.congelado_mi or r.congelado_me then 2 else 0 end icone_resultado
      ,p.descricao_temp_resfriado_temp
      ,p.descricao_temp_congelado_mi_t
      ,p.descricao_temp_congelado_me_t
      ,p.temperatura_resfriado_ini
      ,p.temperatura_resfriado_fim
      ,p.temperatura_congelado_mi_ini
      ,p.temperatura_congelado_mi_fim
      ,p.temperatura_congelado_me_ini
      ,p.temperatura_congelado_me_fim
      ,case when r.resfriado then 'Aprovado' else 'Reprovado' end status_resfriado
      ,case when r.congelado_mi then 'Aprovado' else 'Reprovado' end status_congelado_mi
      ,case when r.congelado_me then 'Aprovado' else 'Reprovado' end status_congelado_me
      ,coalesce(CAST(ctl.codigo_motorista AS text), '') || ' - ' || coalesce(ctl.nome_motorista, f.nome, '') p_nome_motorista
      ,CAST(t.sequencial_transportadora AS text) || ' - ' || t.razao_social p_razao_transportadora
      ,to_char(ctl.data_hora_finalizacao, 'HH24:mi:ss') hora_finalizacao
%4
  from vorel_fro.equipamento_ctl_temperatura ctl
       left join vorel_rh.funcionario f on f.codigo_funcionario = ctl.codigo_motorista,
       vorel_fis.empresa emp,
       (select p.*
              ,concat('Temperatura esperada de ', vorel.numero_texto(p.temperatura_resfriado_ini), ' à ', vorel.numero_texto(p.temperatura_resfriado_fim), ' Cº') descricao_temp_resfriado_temp
              ,concat('Temperatura esperada de ', vorel.numero_texto(p.temperatura_congelado_mi_ini), ' à ', vorel.numero_texto(p.temperatura_congelado_mi_fim), ' Cº') descricao_temp_congelado_mi_t
              ,concat('Temperatura esperada de ', vorel.numero_texto(p.temperatura_congelado_me_ini), ' à ', vorel.numero_texto(p.temperatura_congelado_me_fim), ' Cº') descricao_temp_congelado_me_t
          from vorel_ven.parametros p
         where p.codigo_empresa = :codigo_empresa
        offset 0) p,
       vorel_fro.equipamento eq1,
       vorel_ven.transportadora t,
       lateral (select %3,
                       CAST(current_date - ctl.data_conferencia AS bigint) dias_decorridos,
                       (current_date - ctl.data_conferencia)
                         / CAST(NULLIF(p.quantidade_dias_inspecao, 0) AS numeric) * 100 percentual_inspecao) r
 where emp.codigo_empresa = ctl.codigo_empresa
   and emp.codigo_empresa = p.codigo_empresa
   and eq1.codigo_equipamento = ctl.codigo_equipamento
   and t.sequencial_transportadora = ctl.sequencial_transportadora
   and emp.codigo_empresa = :codigo_empresa
%1
   /*F_PLACA(I)*/ AND EQ1.NUMERO_PLACA    = COALESCE(:PLACA, EQ1.NUMERO_PLACA) /*F_PLACA(F)*/
   /*F_ID_EQUIPAMENTO_CTL_TEMPERATURA(I)*/ AND ctl.id_equipamento_ctl_temperatura = :id_equipamento_ctl_temperatura /*F_ID_EQUIPAMENTO_CTL_TEMPERATURA(F)*/)SQL";

// Around the measurement statement; the planner takes the dates into both branches.
const char* const kPeriodo = R"SQL(
select periodo.*
  from (
%1
       ) periodo
 where 1 = 1
   /*F_DATA_INICIAL(I)*/ and periodo.data_conferencia >= :data_inicial /*F_DATA_INICIAL(F)*/
   /*F_DATA_FINAL(I)*/ and periodo.data_conferencia <= :data_final /*F_DATA_FINAL(F)*/
 order by periodo.data_conferencia, periodo.id_equipamento_ctl_temperatura
)SQL";

const char* const kEscopoTodas = "   and :ultima_placa  = 0";

// The latest measurement of each vehicle, of every company (vorel_fro.ultima_afericao,
// kept by the server): the company's few hundred rows, not all its measurements.
const char* const kEscopoUltimaPorVeiculo = R"SQL(   and :ultima_placa  = 1
   and ctl.id_equipamento_ctl_temperatura in (select u.id_equipamento_ctl_temperatura
                                                from vorel_fro.ultima_afericao u
                                               where u.codigo_empresa = :codigo_empresa))SQL";

const char* const kParametros = R"SQL(
select p.temperatura_resfriado_ini , p.temperatura_resfriado_fim ,
       p.temperatura_congelado_mi_ini , p.temperatura_congelado_mi_fim ,
       p.temperatura_congelado_me_ini , p.temperatura_congelado_me_fim ,
       p.quantidade_dias_inspecao
  from vorel_ven.parametros p
 where p.codigo_empresa = :codigo_empresa
)SQL";

// to_char(n, '09') keeps a sign position: company 1 reads "( 01) ...".
const char* const kEmpresas = R"SQL(
select /*PRG# 4405*/ *
 from( select e.codigo_empresa,
              '('||to_char(e.codigo_empresa,'09')||') '||e.razao_social razao_social,
              p.valida_cnd_transportadora
         from vorel_fis.empresa e,
              vorel_ven.parametros p
        where VOREL.PERMISSAO_EMPRESA(e.CODIGO_EMPRESA)=1
          and e.codigo_empresa = p.codigo_empresa
     ) q order by razao_social
)SQL";

const char* const kInsercao = R"SQL(
insert into vorel_fro.equipamento_ctl_temperatura
  (id_equipamento_ctl_temperatura, codigo_empresa, codigo_equipamento, tipo_equipamento,
   data_conferencia, sequencial_transportadora, codigo_motorista, nome_motorista,
   odometro_horimetro, marca_equipamento_frio, data_hora_finalizacao, temperatura_veiculo,
   temperatura_termometro, observacao)
values
  (:id_equipamento_ctl_temperatura, :codigo_empresa, :codigo_equipamento, :tipo_equipamento,
   :data_conferencia, :sequencial_transportadora, :codigo_motorista, :nome_motorista,
   :odometro_horimetro, :marca_equipamento_frio, :data_hora_finalizacao, :temperatura_veiculo,
   :temperatura_termometro, :observacao)
)SQL";

// data_hora_finalizacao is the creation time and stays as inserted.
const char* const kAlteracao = R"SQL(
update vorel_fro.equipamento_ctl_temperatura
   set id_equipamento_ctl_temperatura = :id_equipamento_ctl_temperatura,
       codigo_empresa = :codigo_empresa,
       codigo_equipamento = :codigo_equipamento,
       tipo_equipamento = :tipo_equipamento,
       data_conferencia = :data_conferencia,
       sequencial_transportadora = :sequencial_transportadora,
       codigo_motorista = :codigo_motorista,
       nome_motorista = :nome_motorista,
       odometro_horimetro = :odometro_horimetro,
       marca_equipamento_frio = :marca_equipamento_frio,
       temperatura_veiculo = :temperatura_veiculo,
       temperatura_termometro = :temperatura_termometro,
       observacao = :observacao
 where id_equipamento_ctl_temperatura = :old_id_equipamento_ctl_temperatura
)SQL";

const char* const kExclusao = R"SQL(
delete from vorel_fro.equipamento_ctl_temperatura
 where id_equipamento_ctl_temperatura = :old_id_equipamento_ctl_temperatura
)SQL";

}  // namespace

QStringList medicao()
{
    const QString ramo = QString::fromUtf8(kRamo);
    QStringList variacoes;
    for (const char* faixa : {"resfriado", "congelado_mi", "congelado_me"})
        variacoes << QString::fromUtf8(kVariacao).arg(QLatin1String(faixa));
    const auto comEscopo = [&](const char* escopo) {
        return ramo.arg(QString::fromUtf8(escopo), resultado(), faixas(), variacoes.join('\n'));
    };
    return linhas(QString::fromUtf8(kMedicao).arg(comEscopo(kEscopoTodas), comEscopo(kEscopoUltimaPorVeiculo)));
}
QString faixas() { return QString::fromUtf8(kFaixas); }
QString resultado() { return QString::fromUtf8(kResultado); }
QStringList parametros() { return linhas(QString::fromUtf8(kParametros)); }
QStringList empresas() { return linhas(QString::fromUtf8(kEmpresas)); }
QStringList insercao() { return linhas(QString::fromUtf8(kInsercao)); }
QStringList alteracao() { return linhas(QString::fromUtf8(kAlteracao)); }
QStringList exclusao() { return linhas(QString::fromUtf8(kExclusao)); }

void preparaPesquisa(TQuery& query, double codigoEmpresa, int escopo, const QString& placa)
{
    query.Close();
    AlternaTrechosSQL(query, {SecaoId, SecaoPlaca}, false);
    if (!placa.trimmed().isEmpty()) {
        AlternaTrechosSQL(query, {SecaoPlaca}, true);
        query.ParamByName("PLACA").setAsString(placa);
    }
    query.ParamByName("codigo_empresa").setAsFloat(codigoEmpresa);
    query.ParamByName("ultima_placa").setAsFloat(escopo);
}

void preparaRelatorio(TQuery& query, double codigoEmpresa, int escopo, double idMedicao)
{
    query.Close();
    AlternaTrechosSQL(query, {SecaoId, SecaoPlaca}, false);
    AlternaTrechosSQL(query, {SecaoId}, true);
    query.ParamByName("codigo_empresa").setAsFloat(codigoEmpresa);
    query.ParamByName("ultima_placa").setAsFloat(escopo);
    query.ParamByName("ID_EQUIPAMENTO_CTL_TEMPERATURA").setAsFloat(idMedicao);
}

QStringList noPeriodo(const QStringList& instrucao)
{
    return linhas(QString::fromUtf8(kPeriodo).arg(instrucao.join('\n')));
}

void preparaPeriodo(TQuery& query, const QDate& inicio, const QDate& fim)
{
    query.Close();
    AlternaTrechosSQL(query, {SecaoDataInicial}, inicio.isValid());
    AlternaTrechosSQL(query, {SecaoDataFinal}, fim.isValid());
    if (inicio.isValid()) query.ParamByName("data_inicial").setAsDate(inicio);
    if (fim.isValid()) query.ParamByName("data_final").setAsDate(fim);
}

}  // namespace MeasurementSql
