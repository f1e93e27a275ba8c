<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>FiltroSql</name>
    <message>
        <source>CONTENDO</source>
        <translation>CONTAINS</translation>
    </message>
    <message>
        <source>DENTRO</source>
        <translation>IN LIST</translation>
    </message>
    <message>
        <source>DIFERENTE</source>
        <translation>NOT EQUAL</translation>
    </message>
    <message>
        <source>ENTRE</source>
        <translation>BETWEEN</translation>
    </message>
    <message>
        <source>FINALIZADO</source>
        <translation>ENDS WITH</translation>
    </message>
    <message>
        <source>IGUAL</source>
        <translation>EQUAL</translation>
    </message>
    <message>
        <source>INICIADO</source>
        <translation>STARTS WITH</translation>
    </message>
    <message>
        <source>MAIOR</source>
        <translation>GREATER</translation>
    </message>
    <message>
        <source>MAIOR IGUAL</source>
        <translation>GREATER OR EQUAL</translation>
    </message>
    <message>
        <source>MENOR</source>
        <translation>LESS</translation>
    </message>
    <message>
        <source>MENOR IGUAL</source>
        <translation>LESS OR EQUAL</translation>
    </message>
    <message>
        <source>NULO</source>
        <translation>EMPTY</translation>
    </message>
    <message>
        <source>E</source>
        <translation>AND</translation>
    </message>
    <message>
        <source>OU</source>
        <translation>OR</translation>
    </message>
    <message>
        <source>o conector deve ser E ou OU</source>
        <translation>the connector must be AND or OR</translation>
    </message>
    <message>
        <source>escolha um operador da lista</source>
        <translation>pick an operator from the list</translation>
    </message>
    <message>
        <source>o valor tem uma quebra de linha ou outro caractere de controle</source>
        <translation>the value holds a line break or another control character</translation>
    </message>
    <message>
        <source>"%1" não é uma data; digite dia, mês e ano, como 17/12/2026</source>
        <translation>"%1" is not a date; type day, month and year, as 17/12/2026</translation>
    </message>
    <message>
        <source>falta o valor</source>
        <translation>the value is missing</translation>
    </message>
    <message>
        <source>"%1" não é um número, como 15 ou %2</source>
        <translation>"%1" is not a number, such as 15 or %2</translation>
    </message>
    <message>
        <source>a lista deve ter números ou textos entre aspas simples, separados por vírgulas</source>
        <translation>the list must hold numbers or texts in single quotes, separated by commas</translation>
    </message>
    <message>
        <source>uma data não se procura por partes; use IGUAL, MAIOR, MENOR ou ENTRE</source>
        <translation>a date cannot be searched in parts; use EQUAL, GREATER, LESS or BETWEEN</translation>
    </message>
</context>
<context>
    <name>HistoricoGrafico</name>
    <message>
        <source>%1 (%2 à %3 Cº)</source>
        <translation>%1 (%2 to %3 Cº)</translation>
    </message>
</context>
<context>
    <name>RelatorioAfericao</name>
    <message>
        <source>Aferição Temperatura Veicular</source>
        <translation>Vehicle Temperature Check</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>Veículo:</source>
        <translation>Vehicle:</translation>
    </message>
    <message>
        <source>Transportadora:</source>
        <translation>Carrier:</translation>
    </message>
    <message>
        <source>Motorista:</source>
        <translation>Driver:</translation>
    </message>
    <message>
        <source>Horímetro:</source>
        <translation>Hour meter:</translation>
    </message>
    <message>
        <source>Marca Equipamento:</source>
        <translation>Refrigeration unit brand:</translation>
    </message>
    <message>
        <source>Aferição</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Horário de Finalização:</source>
        <translation>Finished at:</translation>
    </message>
    <message>
        <source>Temperatura Final do Veículo:</source>
        <translation>Final vehicle temperature:</translation>
    </message>
    <message>
        <source>Temperatura Final do Termômetro:</source>
        <translation>Final thermometer temperature:</translation>
    </message>
    <message>
        <source>Laudo Final</source>
        <translation>Final verdict</translation>
    </message>
    <message>
        <source>Resfriado Mercado Interno:</source>
        <translation>Chilled, domestic market:</translation>
    </message>
    <message>
        <source>Congelado Mercado Interno</source>
        <translation>Frozen, domestic market:</translation>
    </message>
    <message>
        <source>Congelado Mercado Externo:</source>
        <translation>Frozen, export market:</translation>
    </message>
    <message>
        <source>Validade:</source>
        <translation>Valid until:</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>Autenticidade</source>
        <translation>Authenticity</translation>
    </message>
    <message>
        <source>Código assinado pelo banco de dados da empresa. O texto que ele contém:</source>
        <translation>Code signed by the company's database. The text it holds:</translation>
    </message>
    <message>
        <source>Usuário:</source>
        <translation>User:</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Printed:</translation>
    </message>
    <message>
        <source>Página </source>
        <translation>Page </translation>
    </message>
</context>
<context>
    <name>SomenteLeitura</name>
    <message>
        <source> - Somente leitura</source>
        <translation> - Read only</translation>
    </message>
</context>
<context>
    <name>TDBNavigator</name>
    <message>
        <source>Primeiro</source>
        <translation>First</translation>
    </message>
    <message>
        <source>Anterior</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Próximo</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Último</source>
        <translation>Last</translation>
    </message>
    <message>
        <source>Inserir</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Excluir</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Alterar</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Gravar</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Atualizar</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Excluir registro?</source>
        <translation>Remove the record?</translation>
    </message>
</context>
<context>
    <name>TF_AfericaoTemperaturaVeicular</name>
    <message>
        <source>Aferição</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Placa</source>
        <translation>Plate</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Temperatura</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>Resultado</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Próxima Ação</source>
        <translation>Next action</translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation>Driver</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Transporte</source>
        <translation>Carrier</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Company name</translation>
    </message>
    <message>
        <source>Aferição Temperatura Veicular</source>
        <translation>Vehicle Temperature Check</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Aferições</source>
        <translation>Checks</translation>
    </message>
    <message>
        <source>Todas</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Última por Placa (Equipamento)</source>
        <translation>Latest per plate (vehicle)</translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>Lendo aferições…</source>
        <translation>Reading checks…</translation>
    </message>
    <message>
        <source>&lt; Todas &gt;</source>
        <translation>&lt; All &gt;</translation>
    </message>
    <message>
        <source>Placa informada não encontrada! Por favor, verifique!</source>
        <translation>Plate not found. Please check it.</translation>
    </message>
</context>
<context>
    <name>TF_AfericaoTemperaturaVeicularDetalhe</name>
    <message>
        <source>Aferição Temperatura Veicular - Detalhe</source>
        <translation>Vehicle Temperature Check - Detail</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Equipamento</source>
        <translation>Vehicle</translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation>Driver</translation>
    </message>
    <message>
        <source>Transportadora</source>
        <translation>Carrier</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Marca do Equipamento</source>
        <translation>Refrigeration unit brand</translation>
    </message>
    <message>
        <source>Horímetro</source>
        <translation>Hour meter</translation>
    </message>
    <message>
        <source>Temperatura Veículo</source>
        <translation>Vehicle temperature</translation>
    </message>
    <message>
        <source>Temperatura Termômetro</source>
        <translation>Thermometer temperature</translation>
    </message>
    <message>
        <source>Resultado</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Resfriado Mercado Interno</source>
        <translation>Chilled, domestic market</translation>
    </message>
    <message>
        <source>Congelado Mercado Interno</source>
        <translation>Frozen, domestic market</translation>
    </message>
    <message>
        <source>Congelado Mercado Externo</source>
        <translation>Frozen, export market</translation>
    </message>
    <message>
        <source>Observações</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>Temperatura do veículo</source>
        <translation>The vehicle temperature</translation>
    </message>
    <message>
        <source>Temperatura do termômetro</source>
        <translation>The thermometer temperature</translation>
    </message>
    <message>
        <source>ATENÇÃO: %1 fora da faixa aceita, de %2 a %3 Cº. Por favor, verifique!</source>
        <translation>ATTENTION: %1 is outside the accepted range, %2 to %3 Cº. Please check it.</translation>
    </message>
    <message>
        <source>ATENÇÃO: Equipamento não cadastrado ou já baixado!</source>
        <translation>ATTENTION: Vehicle not registered or already written off.</translation>
    </message>
    <message>
        <source>ATENÇÃO: Funcionário não cadastrado, por favor verifique!</source>
        <translation>ATTENTION: Employee not registered, please check.</translation>
    </message>
    <message>
        <source>ATENÇÃO: Equipamento não informado, por favor verifique!</source>
        <translation>ATTENTION: No vehicle given, please check.</translation>
    </message>
    <message>
        <source>ATENÇÃO: Transportadora não informada, por favor verifique!</source>
        <translation>ATTENTION: No carrier given, please check.</translation>
    </message>
    <message>
        <source>ATENÇÃO: Transportadora não cadastrada, por favor verifique!</source>
        <translation>ATTENTION: Carrier not registered, please check.</translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid5</name>
    <message>
        <source>Limpar filtro</source>
        <translation>Clear filter</translation>
    </message>
    <message>
        <source>Mostra de novo todas as linhas (o filtro some)</source>
        <translation>Shows every row again (the filter goes)</translation>
    </message>
    <message>
        <source>e</source>
        <translation>and</translation>
    </message>
    <message>
        <source>Filtro ativo: %1</source>
        <translation>Filter on: %1</translation>
    </message>
</context>
<context>
    <name>TF_FiltroGlobal2</name>
    <message>
        <source>Filtro</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Selection criteria</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Critério %1 (%2 %3 %4): %5.</source>
        <translation>Criterion %1 (%2 %3 %4): %5.</translation>
    </message>
    <message>
        <source>Erro no Critério de Seleção!</source>
        <translation>Error in the selection criteria.</translation>
    </message>
    <message>
        <source>O banco de dados não aceitou os critérios: %1</source>
        <translation>The database refused the criteria: %1</translation>
    </message>
    <message>
        <source>O banco de dados não aceitou os critérios.</source>
        <translation>The database refused the criteria.</translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <source>Largura da Página</source>
        <translation>Page width</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Whole page</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Actual size</translation>
    </message>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>TF_Relatorio_Default5</name>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Título do Relatório</source>
        <translation>Report title</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Printed:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>TcxDBDateEdit</name>
    <message>
        <source>dd/mm/aaaa</source>
        <translation>dd/mm/yyyy</translation>
    </message>
    <message>
        <source>Calendário</source>
        <translation>Calendar</translation>
    </message>
</context>
<context>
    <name>TextosDoBanco</name>
    <message>
        <source>Aprovado</source>
        <translation>Approved</translation>
    </message>
    <message>
        <source>Reprovado</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>Aprovado Resfriado - MI</source>
        <translation>Approved Chilled - DOM</translation>
    </message>
    <message>
        <source>Aprovado Congelado - MI/ME</source>
        <translation>Approved Frozen - DOM/EXP</translation>
    </message>
    <message>
        <source>Aprovado Congelado - MI</source>
        <translation>Approved Frozen - DOM</translation>
    </message>
    <message>
        <source>Aprovado Congelado - ME</source>
        <translation>Approved Frozen - EXP</translation>
    </message>
    <message>
        <source>Carreta</source>
        <translation>Trailer</translation>
    </message>
    <message>
        <source>Truk</source>
        <translation>Truck</translation>
    </message>
    <message>
        <source>Outros</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>Vencida</source>
        <translation>Overdue</translation>
    </message>
    <message>
        <source>Reprovada</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>A vencer</source>
        <translation>Due soon</translation>
    </message>
    <message>
        <source>Em dia</source>
        <translation>Valid</translation>
    </message>
    <message>
        <source>Nunca aferido</source>
        <translation>Never checked</translation>
    </message>
    <message>
        <source>Temperatura esperada de %1 à %2 Cº</source>
        <translation>Expected temperature %1 to %2 Cº</translation>
    </message>
    <message>
        <source>Variação: %1 Cº</source>
        <translation>Deviation: %1 Cº</translation>
    </message>
</context>
<context>
    <name>TypedValue</name>
    <message>
        <source>"%1" não é um número. Digite só algarismos, com sinal e vírgula se preciso (por exemplo %2).</source>
        <translation>"%1" is not a number. Type digits only, with a sign and decimal separator if needed (for example %2).</translation>
    </message>
    <message>
        <source>"%1" tem mais algarismos do que se pode guardar; seria gravado como %2. Digite menos casas.</source>
        <translation>"%1" has more digits than can be stored; it would be saved as %2. Type fewer decimals.</translation>
    </message>
    <message>
        <source>"%1" não é um número inteiro. Digite só algarismos, sem vírgula.</source>
        <translation>"%1" is not a whole number. Type digits only, no decimal separator.</translation>
    </message>
    <message>
        <source>"%1" não é uma data. Digite dia, mês e ano, como 17/12/2026 ou 17122026.</source>
        <translation>"%1" is not a date. Type day, month and year, as 17/12/2026 or 17122026.</translation>
    </message>
</context>
</TS>