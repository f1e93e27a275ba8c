-- Demo registers. Deterministic: every value follows from a row number, and dates are
-- relative to CURRENT_DATE so the data stays fresh.

INSERT INTO vorel_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj, logotipo) VALUES
  (1, 'Frigorífico Vale Verde Ltda',             'Vale Verde',     '12345678000190', pg_temp.logotipo('FV',   0, 128,  64)),
  (2, 'Laticínios São Sebastião S.A.',           'São Sebastião',  '23456789000181', pg_temp.logotipo('LS',  20,  60, 160)),
  (3, 'Distribuidora D''Ávila de Alimentos Ltda', 'D''Ávila',        '34567890000172', pg_temp.logotipo('DA', 190,  40,  30)),
  (4, 'Comércio de Pescados Atlântico Ltda',     'Atlântico',      '45678901000163', NULL),
  (9, 'Empresa Sem Parâmetros Ltda',             'Sem Parâmetros', '56789012000154', NULL);

-- Company 4 stores its export range the other way round (-15 .. -25).
INSERT INTO vorel_ven.parametros (codigo_empresa, quantidade_dias_inspecao,
       temperatura_resfriado_ini, temperatura_resfriado_fim,
       temperatura_congelado_mi_ini, temperatura_congelado_mi_fim,
       temperatura_congelado_me_ini, temperatura_congelado_me_fim, valida_cnd_transportadora) VALUES
  (1,  30, 0, 7, -18, -12, -25, -15, 'S'),
  (2,  45, 2, 8, -20, -12, -25, -18, 'N'),
  (3, 200, 0, 5, -18, -12, -25, -15, 'N'),
  (4,  30, 0, 7, -18, -12, -15, -25, 'S');

-- Carriers 1..40; 39 and 40 without CGC.
INSERT INTO vorel_ven.transportadora (sequencial_transportadora, razao_social, cgc)
SELECT k, nomes[k],
       CASE WHEN k <= 38 THEN lpad(CAST((CAST(k AS bigint) * 7919 * 104729) % 99999999 AS text), 8, '0') || '0001' || lpad(CAST(k % 97 AS text), 2, '0') END
  FROM (SELECT ARRAY[
    'Transportes D''Ávila Ltda', 'Rodoviário São João Ltda', 'TRANSPORTADORA JOÃO & FILHOS LTDA', 'Frio Sul Logística Ltda',
    'Expresso Gaúcho de Cargas Ltda', 'Transportes Conceição Ltda', 'Logística Araújo & Irmãos Ltda', 'Rápido Paraná Transportes S.A.',
    'Translog Frigorificados Ltda', 'Cargas Geladas do Brasil Ltda', 'Transportadora Três Irmãos Ltda', 'Polar Express Cargas Ltda',
    'Rodofrio Transportes Ltda', 'Transportes Magalhães Ltda', 'Logística Integrada Itajaí Ltda', 'Transportadora Serra Azul Ltda',
    'Expresso Mineiro de Congelados Ltda', 'Transportes Irmãos Gonçalves Ltda', 'Frigotrans Logística S.A.', 'Transportadora Oceânica Ltda',
    'Rota Fria Transportes Ltda', 'Transportes Pinheiro Machado Ltda', 'Cargas Brasil Central Ltda', 'Transportes Ribeirão Preto Ltda',
    'Logística Nordeste Refrigerada Ltda', 'Transportadora Vitória Régia Ltda', 'Expresso Catarinense Ltda', 'Transportes São Cristóvão Ltda',
    'Transfrio Amazônia Ltda', 'Logística Campos Gerais Ltda', 'Transportadora Boa Viagem Ltda', 'Transportes Alvorada do Sul Ltda',
    'Cargas Refrigeradas Paulista Ltda', 'Transportadora Fênix Ltda', 'Transportes Cruzeiro do Sul Ltda', 'Expresso Goiano de Cargas Ltda',
    'Transportadora Estrela Dalva Ltda', 'Logística Porto Seguro Ltda', 'José Antônio Frete Autônomo', 'Maria Cecília Transportes ME'
  ] AS nomes) n, generate_series(1, 40) k;

-- Owners 1..60: odd ones are companies (CNPJ), even ones people (CPF); 59 and 60 without a
-- number. Owners 1, 3, .., 19 are carriers 1..10 themselves (same CNPJ).
INSERT INTO vorel_fro.proprietario (codigo_proprietario, nome, cnpj_cpf)
SELECT k,
       CASE WHEN k % 2 = 1 AND k <= 19 THEN (SELECT t.razao_social FROM vorel_ven.transportadora t WHERE t.sequencial_transportadora = (k + 1) / 2)
            WHEN k % 2 = 1 THEN 'Frota Própria ' || k || ' Ltda'
            ELSE nomes[1 + (k * 7) % 12] || ' ' || sobrenomes[1 + (k * 5) % 12] END,
       CASE WHEN k >= 59 THEN NULL
            WHEN k % 2 = 1 AND k <= 19 THEN (SELECT t.cgc FROM vorel_ven.transportadora t WHERE t.sequencial_transportadora = (k + 1) / 2)
            WHEN k % 2 = 1 THEN lpad(CAST((k * 104729) % 99999999 AS text), 8, '0') || '0001' || lpad(CAST(k % 89 AS text), 2, '0')
            ELSE lpad(CAST((k * 7919 * 31) % 999999999 AS text), 9, '0') || lpad(CAST(k % 83 AS text), 2, '0') END
  FROM (SELECT ARRAY['Antônio','Sebastião','Márcio','Luís','Cláudio','Rogério','Fábio','Júlio','André','Vinícius','Conceição','Inês'] AS nomes,
               ARRAY['Gonçalves','Araújo','Magalhães','Simões','Assunção','Brandão','Falcão','Guimarães','Conceição','Lopes','Müller','Ribeiro'] AS sobrenomes) n,
       generate_series(1, 60) k;

-- Vehicles 1..150. Odd codes carry the old plate format (ABC-1234), even codes the
-- Mercosul one (ABC1D23). Written off: every 25th; blocked: every 17th; inactive: every
-- 19th; no owner: codes 7, 37, 67, 97, 127.
INSERT INTO vorel_fro.equipamento (codigo_equipamento, codigo_empresa, numero_placa, descricao, marca, modelo,
       ano_fabricacao, codigo_proprietario, data_baixa, situacao_bloqueio, ativo_inativo)
SELECT k,
       1 + (k - 1) % 4,
       CASE WHEN k = 1 THEN 'ABC-1234'
            WHEN k = 2 THEN 'BRA2E19'
            WHEN k % 2 = 1 THEN chr(65 + (k * 7) % 26) || chr(65 + (k * 11) % 26) || chr(65 + (k * 13) % 26) || '-' || lpad(CAST((k * 37) % 10000 AS text), 4, '0')
            ELSE chr(65 + (k * 7) % 26) || chr(65 + (k * 11) % 26) || chr(65 + (k * 13) % 26)
                 || CAST(k / 100 AS text) || chr(65 + (k / 10) % 10) || CAST(k % 10 AS text) || CAST((k * 3) % 10 AS text) END,
       carrocerias[1 + k % 6],
       marcas[1 + k % 6],
       modelos[1 + k % 6],
       2008 + k % 16,
       CASE WHEN k % 30 = 7 THEN NULL WHEN k % 30 = 13 THEN 59 ELSE 1 + (k - 1) % 58 END,
       CASE WHEN k % 25 = 0 THEN CURRENT_DATE - k END,
       CASE WHEN k % 17 = 0 THEN 'B' ELSE 'D' END,
       CASE WHEN k % 19 = 0 THEN 'I' ELSE 'A' END
  FROM (SELECT ARRAY['Carreta Frigorífica 3 eixos 28 pallets', 'Baú Frigorífico Truck 14 pallets', 'Semirreboque Frigorífico Bitrem',
                     'Furgão Isotérmico Leve', 'Câmara Fria Toco 8 pallets', 'Carreta Frigorífica Vanderléia'] AS carrocerias,
               ARRAY['Scania', 'Volvo', 'Mercedes-Benz', 'Volkswagen', 'Iveco', 'DAF'] AS marcas,
               ARRAY['R 450', 'FH 540', 'Actros 2651', 'Constellation 24.280', 'Hi-Way 480', 'XF 530'] AS modelos) n,
       generate_series(1, 150) k;

-- Employees 1..200; every 9th is dismissed.
INSERT INTO vorel_rh.funcionario (codigo_funcionario, nome, situacao, data_admissao, data_demissao)
SELECT k,
       CASE k WHEN 1 THEN 'JOÃO DA SILVA'
              WHEN 2 THEN 'José D''Ávila'
              WHEN 3 THEN 'Antônio Conceição'
              ELSE nomes[1 + (k * 7) % 30] || ' ' || sobrenomes[1 + (k * 11) % 30] || ' ' || sobrenomes[1 + (k * 13 + 5) % 30] END,
       CASE WHEN k % 9 = 0 THEN 'D' ELSE 'A' END,
       CURRENT_DATE - 400 - k * 11,
       CASE WHEN k % 9 = 0 THEN CURRENT_DATE - k END
  FROM (SELECT ARRAY['João','José','Antônio','Sebastião','Márcio','Luís','Cláudio','Rogério','Fábio','Júlio',
                     'André','Vinícius','Mário','Cícero','Raimundo','Conceição','Inês','Lúcia','Cecília','Márcia',
                     'Patrícia','Fátima','Mônica','Letícia','Vitória','Benedito','Geraldo','Joaquim','Moisés','Élcio'] AS nomes,
               ARRAY['Gonçalves','Araújo','Magalhães','Simões','Assunção','Brandão','Falcão','Guimarães','Conceição','Lopes',
                     'Ribeiro','Müller','Estevão','Romão','Damião','Paixão','Galvão','Leão','Pinheiro','Gusmão',
                     'Sant''Anna','D''Ávila','Peçanha','Nóbrega','Lacerda','Amância','Tenório','Queiroz','Vasconcelos','Brás'] AS sobrenomes) n,
       generate_series(1, 200) k;

-- Two of every three vehicles have a usual driver.
INSERT INTO vorel_ven.parametro_equipamento (codigo_empresa, codigo_equipamento, codigo_motorista)
SELECT e.codigo_empresa, e.codigo_equipamento, 1 + (e.codigo_equipamento * 13) % 200
  FROM vorel_fro.equipamento e
 WHERE e.codigo_equipamento % 3 <> 0;
