-- The older vouchers at work: the identity document each issued type demands (the invoice a
-- RUC, the sales receipt a DNI, the income receipt neither), and an open order of JUSTINA
-- HUAMAN CONDORI (S0000001, who has a RUC) whose taxed rent and electricity go on an invoice and
-- whose contribution on a sales receipt (frm_procesar_cobro, frm_generar_comprobante_pago).
-- The expense receipts are numbered in the active "E" series (45_registros.sql).
UPDATE ctb_doctributario SET doc_requerido = 'R' WHERE id_doctrib = '001';
UPDATE ctb_doctributario SET doc_requerido = 'D' WHERE id_doctrib = '002';
CALL gen_nuevo_indice('CJA04', @zv_orden_va);
CALL prg_genera_correlativo_recibo('001');
INSERT INTO cja_recibo_cab (id_registro, tipo_recibo, id_serie, serie, correlativo, fecemision, id_persona, numdni, ruc,
                            id_periodo, monto, saldo, idpuesto, glosa, rsocial, autoriza, fvencimiento, castigado)
  SELECT @zv_orden_va, 'I', '001', 'R001', LPAD(LAST_INSERT_ID(), 8, '0'), '2026-07-03', p.id_persona, p.numdni, p.numruc,
         '202607', 207.500000, 207.500000, '00001', 'Orden de Cobro generada el: 03/07/2026 por: CAJERO', '', '',
         '2026-07-31', 0
    FROM gen_personas p WHERE p.id_persona = 'S0000001';
CALL gen_nuevo_indice('CJA05', @zv_linea_va1);
CALL gen_nuevo_indice('CJA05', @zv_linea_va2);
CALL gen_nuevo_indice('CJA05', @zv_linea_va3);
INSERT INTO cja_recibo_det (id_registro, id_cabecera, id_concepto, monto, saldo, id_periodo, id_user_emite, id_concep_dscto,
                            fecha) VALUES
  (@zv_linea_va1, @zv_orden_va, '0004', 150.000000, 150.000000, '202607', 'US002', '', '2026-07-03'),
  (@zv_linea_va2, @zv_orden_va, '0005', 42.500000, 42.500000, '202607', 'US002', '', '2026-07-03'),
  (@zv_linea_va3, @zv_orden_va, '0009', 15.000000, 15.000000, '202607', 'US002', '', '2026-07-03');
