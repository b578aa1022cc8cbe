-- Loaded after zz_cooperativa.sql (it issues in the cashier's session of today that file leaves
-- open). The credit-note type of the sales receipts with its series, the parameters fac11 to
-- fac14 naming the demonstration's invoice, sales receipt and credit-note types, and a few
-- vouchers issued this morning through the program's one-call issue (docemi_procesar_cadena, the
-- document text the voucher screen writes): a sales receipt and an invoice that pay what two
-- orders still owe, and an income receipt of a line from no order.

DELIMITER $$

BEGIN NOT ATOMIC
  DECLARE v_tipo, v_serie VARCHAR(30);
  CALL gen_nuevo_indice('CTB01', v_tipo);
  CALL ctbdoctributario_Insertar(v_tipo, 'NOTA DE CREDITO BOLETA ELECTRONICA', 1, 0, 1, 1, 1, 0, 0, 0, '07', 'X', 1, 0,
                                 1, 0, 0, 0, 0, 1, 1);
  CALL gen_nuevo_indice('CTB02', v_serie);
  CALL ctbseriedoc_Insertar(v_serie, v_tipo, 'BC01', 0, 1);
  UPDATE prg_parametros p
    JOIN (SELECT 'FAC11' id, '001' v UNION ALL SELECT 'FAC12', '002' UNION ALL SELECT 'FAC13', '003'
          UNION ALL SELECT 'FAC14', v_tipo) x ON x.id = p.id_parametro
     SET p.valor_parametro = x.v;
END $$

BEGIN NOT ATOMIC
  DECLARE v_control VARCHAR(10);
  DECLARE v_igv DECIMAL(12,4) DEFAULT 1 + CAST(gen_parametro('set05') AS DECIMAL(12,4)) / 100;
  DECLARE v_hoy VARCHAR(10) DEFAULT DATE_FORMAT(CURDATE(), '%Y-%m-%d');
  DECLARE v_k INT DEFAULT 0;
  DECLARE v_cab, v_det LONGTEXT;
  DECLARE v_doctrib, v_serie_id VARCHAR(3);
  DECLARE v_serie VARCHAR(4);
  DECLARE v_orden VARCHAR(10);
  DECLARE v_persona VARCHAR(11);
  DECLARE v_dni VARCHAR(8);
  DECLARE v_ruc VARCHAR(11);
  DECLARE v_nombre VARCHAR(200);
  DECLARE v_puesto VARCHAR(5);
  DECLARE v_total, v_sub, v_inaf, v_exo, v_imp, v_recibido DECIMAL(14,2);

  SELECT id_control INTO v_control FROM cja_control_caja
   WHERE id_fondo = '004' AND estado = 1 AND id_usuario = 'US002' AND fecha_apertura = CURDATE();

  -- What each voucher pays: 1 a sales receipt to a member without RUC, 2 an invoice to one with it
  -- (the newest order of each still owed, its stall's holder), 3 an income receipt to a tenant.
  DROP TEMPORARY TABLE IF EXISTS tmp_demo_vales;
  CREATE TEMPORARY TABLE tmp_demo_vales (k INT PRIMARY KEY, id_doctrib VARCHAR(3), id_orden VARCHAR(10),
                                         id_persona VARCHAR(11));
  INSERT INTO tmp_demo_vales
  SELECT 1, '002', c.id_registro, c.id_persona
    FROM cja_recibo_cab c JOIN gen_personas p ON p.id_persona = c.id_persona
   WHERE c.saldo > 0 AND p.socio = 1 AND p.numruc = ''
   ORDER BY c.id_periodo DESC, c.id_registro DESC LIMIT 1;
  INSERT INTO tmp_demo_vales
  SELECT 2, '001', c.id_registro, c.id_persona
    FROM cja_recibo_cab c JOIN gen_personas p ON p.id_persona = c.id_persona
   WHERE c.saldo > 0 AND p.socio = 1 AND LENGTH(p.numruc) = 11
   ORDER BY c.id_periodo DESC, c.id_registro DESC LIMIT 1;
  INSERT INTO tmp_demo_vales
  SELECT 3, '004', NULL, p.id_persona FROM gen_personas p WHERE p.inquilino = 1 ORDER BY p.id_persona LIMIT 1;

  WHILE v_k < 3 DO
    SET v_k = v_k + 1;
    SELECT v.id_doctrib, v.id_orden, p.id_persona, IFNULL(p.numdni, ''), IFNULL(p.numruc, ''),
           gen_apenom(p.apepat, p.apemat, p.nombres)
      INTO v_doctrib, v_orden, v_persona, v_dni, v_ruc, v_nombre
      FROM tmp_demo_vales v JOIN gen_personas p ON p.id_persona = v.id_persona WHERE v.k = v_k;
    SELECT id_serie, serie INTO v_serie_id, v_serie FROM ctb_serie_doc
     WHERE id_documento = v_doctrib AND activo = 1 ORDER BY id_serie LIMIT 1;

    -- The lines, each split as the voucher screen splits it: a taxed concept of a taxed type into
    -- its net part in cents and the tax, an exempt one as exempt, the rest unaffected.
    DROP TEMPORARY TABLE IF EXISTS tmp_demo_lineas;
    CREATE TEMPORARY TABLE tmp_demo_lineas (id_detorden VARCHAR(10), id_concepto VARCHAR(4), descripcion VARCHAR(400),
                                            total DECIMAL(14,2), subtotal DECIMAL(14,2), impuesto DECIMAL(14,2),
                                            exonerado DECIMAL(14,2), inafecto DECIMAL(14,2));
    IF v_orden IS NOT NULL THEN
      INSERT INTO tmp_demo_lineas
      SELECT d.id_registro, d.id_concepto, k.desc_larga, d.saldo,
             IF(t.afecto_igv = 1 AND k.afecto_impuesto = 1, ROUND(d.saldo / v_igv, 2), 0),
             IF(t.afecto_igv = 1 AND k.afecto_impuesto = 1, d.saldo - ROUND(d.saldo / v_igv, 2), 0),
             IF(t.afecto_igv = 1 AND k.afecto_impuesto = 0 AND k.exonerado = 1, d.saldo, 0),
             IF(t.afecto_igv = 1 AND (k.afecto_impuesto = 1 OR k.exonerado = 1), 0, d.saldo)
        FROM cja_recibo_det d
        JOIN cja_conceptos k ON k.id_concepto = d.id_concepto
        JOIN ctb_doctributario t ON t.id_doctrib = v_doctrib
       WHERE d.id_cabecera = v_orden AND d.saldo <> 0;
      SELECT IFNULL(idpuesto, '') INTO v_puesto FROM cja_recibo_cab WHERE id_registro = v_orden;
    ELSE
      INSERT INTO tmp_demo_lineas
      SELECT 'XXXXXXXXXX', k.id_concepto, k.desc_larga, 50, 0, 0, 0, 50 FROM cja_conceptos k WHERE k.id_concepto = '0028';
      SET v_puesto = '';
    END IF;
    SELECT SUM(total), SUM(subtotal), SUM(inafecto), SUM(exonerado), SUM(impuesto)
      INTO v_total, v_sub, v_inaf, v_exo, v_imp FROM tmp_demo_lineas;
    SET v_recibido = CEILING(v_total / 10) * 10;

    SET v_cab = CONCAT('C|', CONCAT_WS('|', '', 'I', v_doctrib, v_serie_id, v_serie, '', v_hoy, v_persona, v_dni, v_ruc,
                                       v_nombre, v_sub, v_inaf, v_exo, v_imp, v_total, '0.00', '0.00', '0.00', 0, 0, '',
                                       '', '', '', '1900-01-01', 'US002', 1, '', '', v_hoy, '1900-01-01', 'CT0', v_hoy,
                                       v_recibido, v_recibido - v_total, v_puesto, '',
                                       IF(v_orden IS NULL, 'DERECHO DE TRAMITE', CONCAT('PAGO DE LA ORDEN ', v_orden)),
                                       '1900-01-01', '1900-01-01', '1900-01-01', '0000000000', '0000000000', '', '0.00',
                                       '0.00', ''), '|', CHAR(13));
    SELECT GROUP_CONCAT(CONCAT('D|', CONCAT_WS('|', '', '', id_detorden, id_concepto, descripcion, '', subtotal, impuesto,
                                               exonerado, inafecto, total, '004', 1, v_hoy, 0, '', v_control), '|', CHAR(13))
                        ORDER BY id_detorden SEPARATOR '')
      INTO v_det FROM tmp_demo_lineas;
    CALL docemi_procesar_cadena(CONCAT(v_cab, v_det));
  END WHILE;
  DROP TEMPORARY TABLE IF EXISTS tmp_demo_vales, tmp_demo_lineas;
END $$

DELIMITER ;
