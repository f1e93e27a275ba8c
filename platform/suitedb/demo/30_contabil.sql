-- Accounting demo: a chart of accounts per company, posted entries, and pending entries
-- of companies 1 and 2 that the on-line accounting refuses (CTB_ONLINE).
INSERT INTO vorel_fis.plano_conta (codigo_empresa, conta, descricao, aceita_lancamento)
SELECT e.codigo_empresa, c.conta, c.descricao, c.aceita
  FROM vorel_fis.empresa e
 CROSS JOIN (VALUES ('1.1',    'Ativo Circulante',          'N'),
                    ('1.1.01', 'Caixa',                     'S'),
                    ('1.1.02', 'Bancos Conta Movimento',    'S'),
                    ('2.1.01', 'Fornecedores',              'S'),
                    ('3.1.01', 'Receita de Vendas',         'S'),
                    ('4.1.01', 'Custo das Mercadorias',     'S')) AS c(conta, descricao, aceita);

INSERT INTO vorel_fis.lancamento_contabil (codigo_empresa, data, especie, documento, conta_debito, conta_credito, valor, situacao)
SELECT 1 + k % 4, CURRENT_DATE - k, 'NF-e Saída', lpad(CAST(1000 + k AS text), 9, '0'), '1.1.02', '3.1.01', 150 * k + 0.5, 'C'
  FROM generate_series(1, 12) k;

INSERT INTO vorel_fis.lancamento_contabil (codigo_empresa, data, especie, documento, conta_debito, conta_credito, valor, situacao) VALUES
  (1, CURRENT_DATE - 2, 'NF-e Entrada',   '000004521', '4.1.01', '9.9.99', 1200.00, 'P'),
  (1, CURRENT_DATE - 1, 'Conhecimento',   'CT-e 88120', '1.1',    '2.1.01',    0.00, 'P'),
  (1, CURRENT_DATE,     'NF-e Saída',     '000001999', '1.1.02', '3.1.01',  980.40, 'P'),
  (2, CURRENT_DATE - 3, 'Recibo',         'RC-0042',   '1.1.01', '1.1.01',   75.00, 'P');
