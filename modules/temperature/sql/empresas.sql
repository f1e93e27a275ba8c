-- The companies the session user may use that have parameters. to_char(n, '09')
-- keeps a sign position: company 1 reads "( 01) ...".
select /*PRG# 4405*/ *
 from( select e.codigo_empresa,
              '('||to_char(e.codigo_empresa,'09')||') '||e.razao_social razao_social,
              p.valida_cnd_transportadora
         from vorel_fis.empresa e,
              vorel_ven.parametros p
        where VOREL.PERMISSAO_EMPRESA(e.CODIGO_EMPRESA)=1
          and e.codigo_empresa = p.codigo_empresa
     ) q order by razao_social
