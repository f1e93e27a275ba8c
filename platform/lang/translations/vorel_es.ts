<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>FiltroSql</name>
    <message>
        <source>CONTENDO</source>
        <translation>CONTIENE</translation>
    </message>
    <message>
        <source>DENTRO</source>
        <translation>EN LISTA</translation>
    </message>
    <message>
        <source>DIFERENTE</source>
        <translation>DISTINTO</translation>
    </message>
    <message>
        <source>ENTRE</source>
        <translation>ENTRE</translation>
    </message>
    <message>
        <source>FINALIZADO</source>
        <translation>TERMINA EN</translation>
    </message>
    <message>
        <source>IGUAL</source>
        <translation>IGUAL</translation>
    </message>
    <message>
        <source>INICIADO</source>
        <translation>EMPIEZA POR</translation>
    </message>
    <message>
        <source>MAIOR</source>
        <translation>MAYOR</translation>
    </message>
    <message>
        <source>MAIOR IGUAL</source>
        <translation>MAYOR O IGUAL</translation>
    </message>
    <message>
        <source>MENOR</source>
        <translation>MENOR</translation>
    </message>
    <message>
        <source>MENOR IGUAL</source>
        <translation>MENOR O IGUAL</translation>
    </message>
    <message>
        <source>NULO</source>
        <translation>VACÍO</translation>
    </message>
    <message>
        <source>E</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>OU</source>
        <translation>O</translation>
    </message>
    <message>
        <source>o conector deve ser E ou OU</source>
        <translation>el conector debe ser Y u O</translation>
    </message>
    <message>
        <source>escolha um operador da lista</source>
        <translation>elija un operador de la lista</translation>
    </message>
    <message>
        <source>o valor tem uma quebra de linha ou outro caractere de controle</source>
        <translation>el valor tiene un salto de línea u otro carácter de control</translation>
    </message>
    <message>
        <source>"%1" não é uma data; digite dia, mês e ano, como 17/12/2026</source>
        <translation>"%1" no es una fecha; escriba día, mes y año, como 17/12/2026</translation>
    </message>
    <message>
        <source>falta o valor</source>
        <translation>falta el valor</translation>
    </message>
    <message>
        <source>"%1" não é um número, como 15 ou %2</source>
        <translation>"%1" no es un número, como 15 o %2</translation>
    </message>
    <message>
        <source>a lista deve ter números ou textos entre aspas simples, separados por vírgulas</source>
        <translation>la lista debe tener números o textos entre comillas simples, separados por comas</translation>
    </message>
    <message>
        <source>uma data não se procura por partes; use IGUAL, MAIOR, MENOR ou ENTRE</source>
        <translation>una fecha no se busca por partes; use IGUAL, MAYOR, MENOR o ENTRE</translation>
    </message>
</context>
<context>
    <name>HistoricoGrafico</name>
    <message>
        <source>%1 (%2 à %3 Cº)</source>
        <translation>%1 (%2 a %3 Cº)</translation>
    </message>
</context>
<context>
    <name>RelatorioAfericao</name>
    <message>
        <source>Aferição Temperatura Veicular</source>
        <translation>Medición de Temperatura del Vehículo</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Fecha:</translation>
    </message>
    <message>
        <source>Veículo:</source>
        <translation>Vehículo:</translation>
    </message>
    <message>
        <source>Transportadora:</source>
        <translation>Transportista:</translation>
    </message>
    <message>
        <source>Motorista:</source>
        <translation>Conductor:</translation>
    </message>
    <message>
        <source>Horímetro:</source>
        <translation>Horómetro:</translation>
    </message>
    <message>
        <source>Marca Equipamento:</source>
        <translation>Marca del equipo de frío:</translation>
    </message>
    <message>
        <source>Aferição</source>
        <translation>Medición</translation>
    </message>
    <message>
        <source>Horário de Finalização:</source>
        <translation>Hora de finalización:</translation>
    </message>
    <message>
        <source>Temperatura Final do Veículo:</source>
        <translation>Temperatura final del vehículo:</translation>
    </message>
    <message>
        <source>Temperatura Final do Termômetro:</source>
        <translation>Temperatura final del termómetro:</translation>
    </message>
    <message>
        <source>Laudo Final</source>
        <translation>Dictamen final</translation>
    </message>
    <message>
        <source>Resfriado Mercado Interno:</source>
        <translation>Refrigerado mercado interno:</translation>
    </message>
    <message>
        <source>Congelado Mercado Interno</source>
        <translation>Congelado mercado interno:</translation>
    </message>
    <message>
        <source>Congelado Mercado Externo:</source>
        <translation>Congelado mercado externo:</translation>
    </message>
    <message>
        <source>Validade:</source>
        <translation>Validez:</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Autenticidade</source>
        <translation>Autenticidad</translation>
    </message>
    <message>
        <source>Código assinado pelo banco de dados da empresa. O texto que ele contém:</source>
        <translation>Código firmado por la base de datos de la empresa. El texto que contiene:</translation>
    </message>
    <message>
        <source>Usuário:</source>
        <translation>Usuario:</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Página </source>
        <translation>Página </translation>
    </message>
</context>
<context>
    <name>SomenteLeitura</name>
    <message>
        <source> - Somente leitura</source>
        <translation> - Solo lectura</translation>
    </message>
</context>
<context>
    <name>TDBNavigator</name>
    <message>
        <source>Primeiro</source>
        <translation>Primero</translation>
    </message>
    <message>
        <source>Anterior</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>Próximo</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Último</source>
        <translation>Último</translation>
    </message>
    <message>
        <source>Inserir</source>
        <translation>Añadir</translation>
    </message>
    <message>
        <source>Excluir</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Alterar</source>
        <translation>Editar</translation>
    </message>
    <message>
        <source>Gravar</source>
        <translation>Grabar</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Atualizar</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Excluir registro?</source>
        <translation>¿Quitar el registro?</translation>
    </message>
</context>
<context>
    <name>TF_AfericaoTemperaturaVeicular</name>
    <message>
        <source>Aferição</source>
        <translation>Medición</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Placa</source>
        <translation>Matrícula</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Temperatura</source>
        <translation>Temperatura</translation>
    </message>
    <message>
        <source>Resultado</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Próxima Ação</source>
        <translation>Próxima acción</translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation>Conductor</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Transporte</source>
        <translation>Transporte</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Razón social</translation>
    </message>
    <message>
        <source>Aferição Temperatura Veicular</source>
        <translation>Medición de Temperatura del Vehículo</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Aferições</source>
        <translation>Mediciones</translation>
    </message>
    <message>
        <source>Todas</source>
        <translation>Todas</translation>
    </message>
    <message>
        <source>Última por Placa (Equipamento)</source>
        <translation>Última por matrícula (vehículo)</translation>
    </message>
    <message>
        <source>&lt;Todos&gt;</source>
        <translation>&lt;Todos&gt;</translation>
    </message>
    <message>
        <source>Lendo aferições…</source>
        <translation>Leyendo mediciones…</translation>
    </message>
    <message>
        <source>&lt; Todas &gt;</source>
        <translation>&lt; Todas &gt;</translation>
    </message>
    <message>
        <source>Placa informada não encontrada! Por favor, verifique!</source>
        <translation>¡Matrícula no encontrada! Por favor, verifique.</translation>
    </message>
</context>
<context>
    <name>TF_AfericaoTemperaturaVeicularDetalhe</name>
    <message>
        <source>Aferição Temperatura Veicular - Detalhe</source>
        <translation>Medición de Temperatura del Vehículo - Detalle</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Equipamento</source>
        <translation>Vehículo</translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation>Conductor</translation>
    </message>
    <message>
        <source>Transportadora</source>
        <translation>Transportista</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Marca do Equipamento</source>
        <translation>Marca del equipo de frío</translation>
    </message>
    <message>
        <source>Horímetro</source>
        <translation>Horómetro</translation>
    </message>
    <message>
        <source>Temperatura Veículo</source>
        <translation>Temperatura del vehículo</translation>
    </message>
    <message>
        <source>Temperatura Termômetro</source>
        <translation>Temperatura del termómetro</translation>
    </message>
    <message>
        <source>Resultado</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>Resfriado Mercado Interno</source>
        <translation>Refrigerado mercado interno</translation>
    </message>
    <message>
        <source>Congelado Mercado Interno</source>
        <translation>Congelado mercado interno</translation>
    </message>
    <message>
        <source>Congelado Mercado Externo</source>
        <translation>Congelado mercado externo</translation>
    </message>
    <message>
        <source>Observações</source>
        <translation>Observaciones</translation>
    </message>
    <message>
        <source>Temperatura do veículo</source>
        <translation>La temperatura del vehículo</translation>
    </message>
    <message>
        <source>Temperatura do termômetro</source>
        <translation>La temperatura del termómetro</translation>
    </message>
    <message>
        <source>ATENÇÃO: %1 fora da faixa aceita, de %2 a %3 Cº. Por favor, verifique!</source>
        <translation>ATENCIÓN: %1 está fuera del rango aceptado, de %2 a %3 Cº. Por favor, verifique.</translation>
    </message>
    <message>
        <source>ATENÇÃO: Equipamento não cadastrado ou já baixado!</source>
        <translation>ATENCIÓN: ¡Vehículo no registrado o ya dado de baja!</translation>
    </message>
    <message>
        <source>ATENÇÃO: Funcionário não cadastrado, por favor verifique!</source>
        <translation>ATENCIÓN: Empleado no registrado, por favor verifique.</translation>
    </message>
    <message>
        <source>ATENÇÃO: Equipamento não informado, por favor verifique!</source>
        <translation>ATENCIÓN: Falta el vehículo, por favor verifique.</translation>
    </message>
    <message>
        <source>ATENÇÃO: Transportadora não informada, por favor verifique!</source>
        <translation>ATENCIÓN: Falta el transportista, por favor verifique.</translation>
    </message>
    <message>
        <source>ATENÇÃO: Transportadora não cadastrada, por favor verifique!</source>
        <translation>ATENCIÓN: Transportista no registrado, por favor verifique.</translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid5</name>
    <message>
        <source>Limpar filtro</source>
        <translation>Quitar filtro</translation>
    </message>
    <message>
        <source>Mostra de novo todas as linhas (o filtro some)</source>
        <translation>Muestra de nuevo todas las filas (quita el filtro)</translation>
    </message>
    <message>
        <source>e</source>
        <translation>y</translation>
    </message>
    <message>
        <source>Filtro ativo: %1</source>
        <translation>Filtro activo: %1</translation>
    </message>
</context>
<context>
    <name>TF_FiltroGlobal2</name>
    <message>
        <source>Filtro</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Criterio de selección</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operador</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Critério %1 (%2 %3 %4): %5.</source>
        <translation>Criterio %1 (%2 %3 %4): %5.</translation>
    </message>
    <message>
        <source>Erro no Critério de Seleção!</source>
        <translation>¡Error en el criterio de selección!</translation>
    </message>
    <message>
        <source>O banco de dados não aceitou os critérios: %1</source>
        <translation>La base de datos no aceptó los criterios: %1</translation>
    </message>
    <message>
        <source>O banco de dados não aceitou os critérios.</source>
        <translation>La base de datos no aceptó los criterios.</translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <source>Largura da Página</source>
        <translation>Ancho de página</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Página entera</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Tamaño normal</translation>
    </message>
    <message>
        <source>Visualização</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Paginación</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>Primera página</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Última página</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Imprime</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Ir a página ...</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>TF_Relatorio_Default5</name>
    <message>
        <source>Visualização</source>
        <translation>Vista previa</translation>
    </message>
    <message>
        <source>Título do Relatório</source>
        <translation>Título del informe</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Página:</translation>
    </message>
</context>
<context>
    <name>TcxDBDateEdit</name>
    <message>
        <source>dd/mm/aaaa</source>
        <translation>dd/mm/aaaa</translation>
    </message>
    <message>
        <source>Calendário</source>
        <translation>Calendario</translation>
    </message>
</context>
<context>
    <name>TextosDoBanco</name>
    <message>
        <source>Aprovado</source>
        <translation>Aprobado</translation>
    </message>
    <message>
        <source>Reprovado</source>
        <translation>Rechazado</translation>
    </message>
    <message>
        <source>Aprovado Resfriado - MI</source>
        <translation>Aprobado Refrigerado - MI</translation>
    </message>
    <message>
        <source>Aprovado Congelado - MI/ME</source>
        <translation>Aprobado Congelado - MI/ME</translation>
    </message>
    <message>
        <source>Aprovado Congelado - MI</source>
        <translation>Aprobado Congelado - MI</translation>
    </message>
    <message>
        <source>Aprovado Congelado - ME</source>
        <translation>Aprobado Congelado - ME</translation>
    </message>
    <message>
        <source>Carreta</source>
        <translation>Semirremolque</translation>
    </message>
    <message>
        <source>Truk</source>
        <translation>Camión</translation>
    </message>
    <message>
        <source>Outros</source>
        <translation>Otros</translation>
    </message>
    <message>
        <source>Vencida</source>
        <translation>Vencida</translation>
    </message>
    <message>
        <source>Reprovada</source>
        <translation>Rechazada</translation>
    </message>
    <message>
        <source>A vencer</source>
        <translation>Por vencer</translation>
    </message>
    <message>
        <source>Em dia</source>
        <translation>Al día</translation>
    </message>
    <message>
        <source>Nunca aferido</source>
        <translation>Nunca medido</translation>
    </message>
    <message>
        <source>Temperatura esperada de %1 à %2 Cº</source>
        <translation>Temperatura esperada de %1 a %2 Cº</translation>
    </message>
    <message>
        <source>Variação: %1 Cº</source>
        <translation>Variación: %1 Cº</translation>
    </message>
</context>
<context>
    <name>TypedValue</name>
    <message>
        <source>"%1" não é um número. Digite só algarismos, com sinal e vírgula se preciso (por exemplo %2).</source>
        <translation>"%1" no es un número. Escriba solo cifras, con signo y coma si hace falta (por ejemplo %2).</translation>
    </message>
    <message>
        <source>"%1" tem mais algarismos do que se pode guardar; seria gravado como %2. Digite menos casas.</source>
        <translation>"%1" tiene más cifras de las que se pueden guardar; se grabaría como %2. Escriba menos decimales.</translation>
    </message>
    <message>
        <source>"%1" não é um número inteiro. Digite só algarismos, sem vírgula.</source>
        <translation>"%1" no es un número entero. Escriba solo cifras, sin coma.</translation>
    </message>
    <message>
        <source>"%1" não é uma data. Digite dia, mês e ano, como 17/12/2026 ou 17122026.</source>
        <translation>"%1" no es una fecha. Escriba día, mes y año, como 17/12/2026 o 17122026.</translation>
    </message>
</context>
</TS>