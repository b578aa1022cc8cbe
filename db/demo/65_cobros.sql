-- The collection control at work: JUSTINA HUAMAN CONDORI (S0000001) also rents C-02, and has an
-- order on it (one line part-paid) and one without stall besides A-01's April order, so that
-- frm_ctrolcobros lists two stalls and "TODOS LOS PUESTOS". Identifiers and numbers are drawn.
CALL gen_nuevo_indice('GEN06', @zv_vinculo);
INSERT INTO gen_socio_puesto (id_registro, fec_asigna, tipo, id_socio, id_puesto, id_userreg, estado)
  VALUES (@zv_vinculo, '2025-02-01', 'A', 'S0000001', '00006', 'US001', 1);

CALL gen_nuevo_indice('CJA04', @zv_orden1);
CALL prg_genera_correlativo_recibo('001');
INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona, numdni, ruc,
                            id_periodo, monto, saldo, idpuesto, glosa, rsocial, autoriza, fvencimiento, castigado)
  SELECT @zv_orden1, 'I', '001', 'R001', LPAD(LAST_INSERT_ID(), 8, '0'), '2026-07-03', p.id_persona, p.numdni, p.numruc,
         '202607', 47.000000, 35.000000, '00006', 'Orden de Cobro generada el: 03/07/2026 por: CAJERO', '', '',
         '2026-07-31', 0
    FROM gen_personas p WHERE p.id_persona = 'S0000001';
CALL gen_nuevo_indice('CJA05', @zv_linea1);
CALL gen_nuevo_indice('CJA05', @zv_linea2);
CALL gen_nuevo_indice('CJA05', @zv_linea3);
INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo, id_user_emite, fecha) VALUES
  (@zv_linea1, @zv_orden1, '0009', 15.000000, 15.000000, '202607', 'US002', '2026-07-03'),
  (@zv_linea2, @zv_orden1, '0012', 20.000000, 8.000000, '202607', 'US002', '2026-07-03'),
  (@zv_linea3, @zv_orden1, '0013', 12.000000, 12.000000, '202607', 'US002', '2026-07-03');

CALL gen_nuevo_indice('CJA04', @zv_orden2);
CALL prg_genera_correlativo_recibo('001');
INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona, numdni, ruc,
                            id_periodo, monto, saldo, idpuesto, glosa, rsocial, autoriza, fvencimiento, castigado)
  SELECT @zv_orden2, 'I', '001', 'R001', LPAD(LAST_INSERT_ID(), 8, '0'), '2026-07-15', p.id_persona, p.numdni, p.numruc,
         '202607', 10.000000, 10.000000, '', 'Orden de Cobro generada el: 15/07/2026 por: CAJERO', '', '', '1900-01-01', 0
    FROM gen_personas p WHERE p.id_persona = 'S0000001';
CALL gen_nuevo_indice('CJA05', @zv_linea4);
INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo, id_user_emite, fecha) VALUES
  (@zv_linea4, @zv_orden2, '0013', 10.000000, 10.000000, '202607', 'US002', '2026-07-15');
