-- The verdict from the range tests (faixas.sql) held in the lateral "r".
case when r.resfriado then 'Aprovado Resfriado - MI'
            when (r.congelado_mi_ab and r.congelado_me_ab)
              or (r.congelado_mi_ba and r.congelado_me_ba) then 'Aprovado Congelado - MI/ME'
            when r.congelado_mi then 'Aprovado Congelado - MI'
            when r.congelado_me then 'Aprovado Congelado - ME'
            else 'Reprovado'
       end
