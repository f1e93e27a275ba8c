   and :ultima_placa  = 0
