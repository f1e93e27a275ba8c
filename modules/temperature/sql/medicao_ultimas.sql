   -- The latest measurement of each vehicle, of every company, as the server keeps it:
   -- the company's few hundred rows, not all its measurements.
   and :ultima_placa  = 1
   and ctl.id_equipamento_ctl_temperatura in (select u.id_equipamento_ctl_temperatura
                                                from vorel_fro.ultima_afericao u
                                               where u.codigo_empresa = :codigo_empresa)
