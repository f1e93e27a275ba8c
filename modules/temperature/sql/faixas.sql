-- The range tests of a measurement "ctl" against its company's parameters "p", each
-- bound pair read either way round: a null temperature or bound makes a test null,
-- which no CASE takes as true. The select list of a lateral "r".
ctl.temperatura_veiculo between p.temperatura_resfriado_ini and p.temperatura_resfriado_fim
                    or ctl.temperatura_veiculo between p.temperatura_resfriado_fim and p.temperatura_resfriado_ini resfriado,
                       ctl.temperatura_veiculo between p.temperatura_congelado_mi_ini and p.temperatura_congelado_mi_fim
                    or ctl.temperatura_veiculo between p.temperatura_congelado_mi_fim and p.temperatura_congelado_mi_ini congelado_mi,
                       ctl.temperatura_veiculo between p.temperatura_congelado_me_ini and p.temperatura_congelado_me_fim
                    or ctl.temperatura_veiculo between p.temperatura_congelado_me_fim and p.temperatura_congelado_me_ini congelado_me,
                       ctl.temperatura_veiculo between p.temperatura_congelado_mi_ini and p.temperatura_congelado_mi_fim congelado_mi_ab,
                       ctl.temperatura_veiculo between p.temperatura_congelado_mi_fim and p.temperatura_congelado_mi_ini congelado_mi_ba,
                       ctl.temperatura_veiculo between p.temperatura_congelado_me_ini and p.temperatura_congelado_me_fim congelado_me_ab,
                       ctl.temperatura_veiculo between p.temperatura_congelado_me_fim and p.temperatura_congelado_me_ini congelado_me_ba
