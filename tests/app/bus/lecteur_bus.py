#!/usr/bin/python3
# A reader on the accessibility bus, as a screen reader is one: it asks the registry for a program by its
# process and reads its windows through the client library a screen reader uses. One request a line on
# its standard input, one answer a line on its output, both JSON:
#   {"fenetre": PID}                       the window of the program PID that is active (else its last one),
#                                          as a tree of what each object reads
#   {"action": NAME, "chemin": [i, ...], "pid": PID}
#                                          does the action NAME of the object at that path from the window,
#                                          and answers once the bus call has returned
import json
import sys

import pyatspi

# The children read of a list or a table: a few rows tell what it reads, all of them cost the time.
LIGNES_LUES = 6
PROFONDEUR = 40


def etats(objet):
    s = objet.getState()
    return [pyatspi.stateToString(e) for e in s.getStates()]


def etiquettes(objet):
    noms = []
    try:
        for relation in objet.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                for i in range(relation.getNTargets()):
                    cible = relation.getTarget(i)
                    if cible is not None:
                        noms.append(cible.name or "")
    except Exception:
        pass
    return noms


def actions(objet):
    try:
        a = objet.queryAction()
    except NotImplementedError:
        return []
    return [a.getName(i) for i in range(a.nActions)]


def texte(objet):
    try:
        t = objet.queryText()
    except NotImplementedError:
        return None
    return t.getText(0, min(t.characterCount, 400))


def selection(objet):
    try:
        s = objet.querySelection()
    except NotImplementedError:
        return None
    noms = []
    for i in range(min(s.nSelectedChildren, LIGNES_LUES)):
        enfant = s.getSelectedChild(i)
        noms.append(enfant.name if enfant is not None else "")
    return noms


def valeur(objet):
    try:
        v = objet.queryValue()
    except NotImplementedError:
        return None
    return v.currentValue


def lire(objet, profondeur=0):
    role = objet.getRoleName()
    noeud = {"r": role, "n": objet.name or "", "d": objet.description or "", "s": etats(objet)}
    if e := etiquettes(objet):
        noeud["l"] = e
    if a := actions(objet):
        noeud["a"] = a
    if (t := texte(objet)) is not None:
        noeud["t"] = t
    if (s := selection(objet)) is not None:
        noeud["sel"] = s
    if (v := valeur(objet)) is not None:
        noeud["v"] = v
    try:
        x, y, w, h = objet.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        noeud["e"] = [x, y, w, h]
    except NotImplementedError:
        pass
    n = objet.childCount
    noeud["nc"] = n
    if profondeur < PROFONDEUR:
        limite = LIGNES_LUES if role in ("table", "list", "tree table", "tree", "list box") else n
        enfants = []
        for i in range(min(n, limite)):
            enfant = objet.getChildAtIndex(i)
            enfants.append(lire(enfant, profondeur + 1) if enfant is not None else {"r": "", "n": ""})
        noeud["c"] = enfants
    return noeud


def programme(pid):
    bureau = pyatspi.Registry.getDesktop(0)
    for i in range(bureau.childCount):
        app = bureau.getChildAtIndex(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def fenetre(pid):
    app = programme(pid)
    if app is None:
        return None
    derniere = None
    for i in range(app.childCount):
        f = app.getChildAtIndex(i)
        if f is None:
            continue
        s = f.getState()
        if s.contains(pyatspi.STATE_ACTIVE):
            return f
        if s.contains(pyatspi.STATE_SHOWING):
            derniere = f
    return derniere


def repondre(reponse):
    sys.stdout.write(json.dumps(reponse, ensure_ascii=False) + "\n")
    sys.stdout.flush()


def main():
    repondre({"pret": True})
    for ligne in sys.stdin:
        if not ligne.strip():
            continue
        demande = json.loads(ligne)
        try:
            if "fenetre" in demande:
                f = fenetre(demande["fenetre"])
                repondre({"arbre": lire(f)} if f is not None else {"erreur": "no window of the program"})
            elif "action" in demande:
                objet = fenetre(demande["pid"])
                for i in demande["chemin"]:
                    objet = objet.getChildAtIndex(i) if objet is not None else None
                if objet is None:
                    repondre({"erreur": "no object at that path"})
                    continue
                a = objet.queryAction()
                noms = [a.getName(i) for i in range(a.nActions)]
                if demande["action"] not in noms:
                    repondre({"erreur": "no action " + demande["action"], "actions": noms})
                    continue
                repondre({"fait": bool(a.doAction(noms.index(demande["action"])))})
        except Exception as e:  # the answer says what failed, the reader goes on
            repondre({"erreur": repr(e)})


if __name__ == "__main__":
    main()
