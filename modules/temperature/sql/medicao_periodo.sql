-- The rows of the measurement statement in a period of data_conferencia, in date and
-- identifier order; each bound in a section of its own. The planner takes the dates
-- into the statement's branches.
select periodo.*
  from (
%1
       ) periodo
 where 1 = 1
   /*F_DATA_INICIAL(I)*/ and periodo.data_conferencia >= :data_inicial /*F_DATA_INICIAL(F)*/
   /*F_DATA_FINAL(I)*/ and periodo.data_conferencia <= :data_final /*F_DATA_FINAL(F)*/
 order by periodo.data_conferencia, periodo.id_equipamento_ctl_temperatura
