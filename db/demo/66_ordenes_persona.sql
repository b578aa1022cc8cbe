-- A person's orders at work (frm_registro_pagos): ELVIRA ROSA ROJAS PAREDES (S0000003) has July's
-- order on her stall with a paid line, a part-paid one, an unpaid one and a discount line, which
-- the screen leaves out. Identifiers and numbers are drawn.
CALL gen_nuevo_indice('CJA04', @zv_orden_ep);
CALL prg_genera_correlativo_recibo('001');
INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona, numdni, ruc,
                            id_periodo, monto, saldo, idpuesto, glosa, rsocial, autoriza, fvencimiento, castigado)
  SELECT @zv_orden_ep, 'I', '001', 'R001', LPAD(LAST_INSERT_ID(), 8, '0'), '2026-07-01', p.id_persona, p.numdni, p.numruc,
         '202607', 45.000000, 27.000000, '00007', 'Orden de Cobro generada el: 01/07/2026 por: CAJERO', '', '',
         '2026-07-31', 0
    FROM gen_personas p WHERE p.id_persona = 'S0000003';
CALL gen_nuevo_indice('CJA05', @zv_linea_ep1);
CALL gen_nuevo_indice('CJA05', @zv_linea_ep2);
CALL gen_nuevo_indice('CJA05', @zv_linea_ep3);
CALL gen_nuevo_indice('CJA05', @zv_linea_ep4);
INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo, id_user_emite, id_concep_dscto,
                            fecha) VALUES
  (@zv_linea_ep1, @zv_orden_ep, '0009', 15.000000, 0.000000, '202607', 'US002', '', '2026-07-01'),
  (@zv_linea_ep2, @zv_orden_ep, '0012', 20.000000, 20.000000, '202607', 'US002', '', '2026-07-01'),
  (@zv_linea_ep3, @zv_orden_ep, '0013', 12.000000, 7.000000, '202607', 'US002', '', '2026-07-01'),
  (@zv_linea_ep4, @zv_orden_ep, '0041', -2.000000, 0.000000, '202607', 'US002', '0012', '2026-07-01');
