#!/usr/bin/env python3
"""A small SMTP peer on 127.0.0.1 for the mail tests: TLS from the start (--implicito) or STARTTLS,
AUTH PLAIN/LOGIN against one password, and a JSON record of what it received in --salida.
Prints its port on the first line of stdout."""
import argparse, base64, json, socket, ssl, sys

ap = argparse.ArgumentParser()
ap.add_argument("--cert", required=True)
ap.add_argument("--llave", required=True)
ap.add_argument("--clave", required=True)
ap.add_argument("--salida", required=True)
ap.add_argument("--implicito", action="store_true")
ap.add_argument("--sin-starttls", action="store_true")
a = ap.parse_args()

ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
ctx.load_cert_chain(a.cert, a.llave)
srv = socket.socket()
srv.bind(("127.0.0.1", 0))
srv.listen(1)
print(srv.getsockname()[1], flush=True)
srv.settimeout(30)
reg = {"en_claro": [], "usuario": "", "clave": "", "desde": "", "para": [], "datos": "", "enviado": False}

def guardar():
    with open(a.salida, "w") as f:
        json.dump(reg, f)

try:
    con, _ = srv.accept()
except socket.timeout:
    guardar(); sys.exit(0)
con.settimeout(30)
tls = False
if a.implicito:
    try:
        con = ctx.wrap_socket(con, server_side=True); tls = True
    except (ssl.SSLError, OSError):
        guardar(); sys.exit(0)
arch = con.makefile("rb")

def enviar(t):
    con.sendall((t + "\r\n").encode())

def linea():
    l = arch.readline()
    if not l:
        raise EOFError
    return l.decode("utf-8", "replace").rstrip("\r\n")

try:
    enviar("220 prueba ESMTP")
    while True:
        l = linea()
        v = l.split(" ", 1)[0].upper()
        if not tls and v not in ("EHLO", "HELO", "STARTTLS", "QUIT"):
            reg["en_claro"].append(l)
        if v == "EHLO":
            caps = ["250-prueba"]
            if not tls and not a.sin_starttls:
                caps.append("250-STARTTLS")
            if tls:
                caps.append("250-AUTH PLAIN LOGIN")
            caps.append("250 8BITMIME")
            enviar("\r\n".join(caps))
        elif v == "STARTTLS" and not tls and not a.sin_starttls:
            enviar("220 adelante")
            arch.close()
            try:
                con = ctx.wrap_socket(con, server_side=True)
            except (ssl.SSLError, OSError):
                break
            tls = True
            arch = con.makefile("rb")
        elif v == "AUTH":
            p = l.split(" ")
            if p[1].upper() == "PLAIN":
                if len(p) > 2:
                    dato = p[2]
                else:
                    enviar("334 "); dato = linea()
                _, u, c = base64.b64decode(dato).decode().split("\0")
            else:
                enviar("334 VXNlcm5hbWU6"); u = base64.b64decode(linea()).decode()
                enviar("334 UGFzc3dvcmQ6"); c = base64.b64decode(linea()).decode()
            reg["usuario"], reg["clave"] = u, c
            enviar("235 bien" if c == a.clave else "535 clave incorrecta")
        elif v == "MAIL":
            reg["desde"] = l.split(":", 1)[1].strip(); enviar("250 ok")
        elif v == "RCPT":
            reg["para"].append(l.split(":", 1)[1].strip()); enviar("250 ok")
        elif v == "DATA":
            enviar("354 siga")
            partes = []
            while True:
                d = linea()
                if d == ".":
                    break
                partes.append(d[1:] if d.startswith("..") else d)
            reg["datos"] = "\n".join(partes); reg["enviado"] = True
            enviar("250 recibido")
        elif v == "QUIT":
            enviar("221 chao"); break
        elif v in ("RSET", "NOOP"):
            enviar("250 ok")
        else:
            enviar("502 no")
except (EOFError, OSError, ssl.SSLError, ValueError):
    pass
guardar()
