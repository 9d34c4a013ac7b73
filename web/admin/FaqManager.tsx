import { createSignal, For, onCleanup, onMount, Show } from 'solid-js';
import { createStore } from 'solid-js/store';
import LoaderCircle from 'lucide-solid/icons/loader-circle';
import Pencil from 'lucide-solid/icons/pencil';
import Plus from 'lucide-solid/icons/plus';
import Trash2 from 'lucide-solid/icons/trash';
import { getFaqs, type FaqEntry } from '../portal/support/api';
import { ContextMenuPopup, type ContextMenuEntry } from '../shell/ContextMenuPopup';
import { inputClass } from './NewsLanguageFields';
import { createFaq, deleteFaq, faqBodyOf, updateFaq } from './faqApi';
import { enPt } from './texts';

const emptyForm = () => ({ pergunta: '', resposta: '', perguntaEn: '', respostaEn: '', ordem: '0' });

const labelClass = 'mb-1 block text-xs font-medium text-muted-foreground';

/** The FAQ sub-tab of the support manager: the entries, their form, deletion. */
export function FaqManager() {
  const [faqs, setFaqs] = createSignal<FaqEntry[]>([]);
  const [loading, setLoading] = createSignal(false);
  const [formOpen, setFormOpen] = createSignal(false);
  const [editingId, setEditingId] = createSignal<FaqEntry['id'] | null>(null);
  const [form, setForm] = createStore(emptyForm());
  const [saving, setSaving] = createSignal(false);
  const [deleting, setDeleting] = createSignal<ReadonlySet<string>>(new Set());
  const [menu, setMenu] = createSignal<{ x: number; y: number; faq: FaqEntry } | null>(null);

  let alive = true;
  onCleanup(() => (alive = false));

  async function load() {
    setLoading(true);
    try {
      // Forced: this also refreshes the shared cache the support page reads.
      const lista = await getFaqs(true);
      if (alive) setFaqs(lista);
    } catch {
      // The list keeps what it showed.
    } finally {
      if (alive) setLoading(false);
    }
  }

  onMount(() => void load());

  function resetForm() {
    setEditingId(null);
    setForm(emptyForm());
    setFormOpen(false);
  }

  function newFaq() {
    const wasEditing = formOpen() && editingId() !== null;
    resetForm();
    if (!wasEditing) setFormOpen(true);
  }

  function edit(f: FaqEntry) {
    setEditingId(f.id);
    setForm({
      pergunta: f.pergunta ?? '',
      resposta: f.resposta ?? '',
      perguntaEn: f.perguntaEn ?? '',
      respostaEn: f.respostaEn ?? '',
      ordem: String(f.ordem ?? 0),
    });
    setFormOpen(true);
  }

  async function save() {
    if (saving()) return;
    if (!form.pergunta.trim() || !form.resposta.trim()) return;
    setSaving(true);
    const body = faqBodyOf(form);
    const id = editingId();
    try {
      if (id !== null) await updateFaq(id, body);
      else await createFaq(body);
      if (!alive) return;
      resetForm();
      void load();
    } catch {
      // The form keeps what was typed.
    } finally {
      if (alive) setSaving(false);
    }
  }

  async function remove(f: FaqEntry) {
    const key = String(f.id);
    if (deleting().has(key)) return;
    setDeleting((s) => new Set(s).add(key));
    try {
      await deleteFaq(f.id);
      if (alive) void load();
    } catch {
      // The entry stays in the list.
    } finally {
      if (alive)
        setDeleting((s) => {
          const next = new Set(s);
          next.delete(key);
          return next;
        });
    }
  }

  const menuEntries = (f: FaqEntry): ContextMenuEntry[] => [
    { rotulo: enPt('Edit', 'Editar'), icone: Pencil, onClick: () => edit(f) },
    {
      rotulo: enPt('Delete FAQ', 'Excluir FAQ'),
      rotuloConfirmacao: enPt('Confirm deletion?', 'Confirmar exclusão?'),
      icone: Trash2,
      perigo: true,
      requerConfirmacao: true,
      onClick: () => void remove(f),
    },
  ];

  return (
    <div class="flex flex-col gap-4" data-testid="faq-manager">
      <div class="flex items-center justify-between">
        <p class="text-sm text-muted-foreground">{enPt('Manage frequently asked questions.', 'Gerencie as perguntas frequentes.')}</p>
        <button
          type="button"
          data-action="new-faq"
          class="flex items-center gap-2 rounded-md bg-accent px-4 py-2 text-sm font-semibold text-accent-foreground transition-colors hover:bg-accent/85"
          onClick={newFaq}
        >
          <Plus class="h-4 w-4" />
          {enPt('New FAQ', 'Nova FAQ')}
        </button>
      </div>
      <Show when={formOpen()}>
        <form
          class="flex flex-col gap-3 rounded-xl border border-border/60 bg-card/60 p-4 backdrop-blur"
          data-testid="faq-form"
          onSubmit={(e) => {
            e.preventDefault();
            void save();
          }}
        >
          <div class="grid gap-3 md:grid-cols-2">
            <div>
              <label class={labelClass} for="faq-pergunta">
                {enPt('Question (PT)', 'Pergunta (PT)')}
              </label>
              <input id="faq-pergunta" class={inputClass} value={form.pergunta} onInput={(e) => setForm('pergunta', e.currentTarget.value)} />
            </div>
            <div>
              <label class={labelClass} for="faq-pergunta-en">
                {enPt('Question (EN)', 'Pergunta (EN)')}
              </label>
              <input id="faq-pergunta-en" class={inputClass} value={form.perguntaEn} onInput={(e) => setForm('perguntaEn', e.currentTarget.value)} />
            </div>
          </div>
          <div>
            <label class={labelClass} for="faq-resposta">
              {enPt('Answer (PT)', 'Resposta (PT)')}
            </label>
            <textarea id="faq-resposta" rows={3} class={inputClass} value={form.resposta} onInput={(e) => setForm('resposta', e.currentTarget.value)} />
          </div>
          <div>
            <label class={labelClass} for="faq-resposta-en">
              {enPt('Answer (EN)', 'Resposta (EN)')}
            </label>
            <textarea id="faq-resposta-en" rows={3} class={inputClass} value={form.respostaEn} onInput={(e) => setForm('respostaEn', e.currentTarget.value)} />
          </div>
          <div class="w-32">
            <label class={labelClass} for="faq-ordem">
              {enPt('Order', 'Ordem')}
            </label>
            <input id="faq-ordem" inputmode="numeric" class={inputClass} value={form.ordem} onInput={(e) => setForm('ordem', e.currentTarget.value)} />
          </div>
          <div class="flex justify-end gap-2">
            <button
              type="button"
              class="rounded-md px-4 py-2 text-sm font-medium text-muted-foreground transition-colors hover:bg-secondary hover:text-foreground"
              onClick={resetForm}
            >
              {enPt('Cancel', 'Cancelar')}
            </button>
            <button
              type="submit"
              data-action="save-faq"
              disabled={saving()}
              class="flex items-center gap-2 rounded-md bg-accent px-4 py-2 text-sm font-semibold text-accent-foreground transition-colors hover:bg-accent/85 disabled:cursor-not-allowed disabled:opacity-60"
            >
              <Show when={saving()}>
                <LoaderCircle class="h-4 w-4 animate-spin" />
              </Show>
              {enPt('Save', 'Salvar')}
            </button>
          </div>
        </form>
      </Show>
      <Show when={loading()}>
        <p class="flex justify-center py-6 text-muted-foreground">
          <LoaderCircle class="h-5 w-5 animate-spin" />
        </p>
      </Show>
      <ul class="flex flex-col gap-2">
        <For each={faqs()}>
          {(f) => (
            <li
              class="flex items-start gap-3 rounded-lg border border-border/60 bg-card/60 p-3 backdrop-blur"
              data-faq-id={String(f.id)}
              onContextMenu={(e) => {
                e.preventDefault();
                setMenu({ x: e.clientX, y: e.clientY, faq: f });
              }}
            >
              <div class="min-w-0 flex-1">
                <p class="font-semibold text-foreground">{f.pergunta}</p>
                <p class="mt-0.5 line-clamp-2 whitespace-pre-line text-sm text-foreground/75">{f.resposta}</p>
                <p class="mt-1 flex gap-3 text-xs text-muted-foreground">
                  <span>Ordem: {f.ordem}</span>
                  <Show when={f.perguntaEn}>
                    <span class="text-chart-4">EN ✓</span>
                  </Show>
                </p>
              </div>
              <button
                type="button"
                data-action="edit-faq"
                aria-label={enPt('Edit', 'Editar')}
                class="rounded-md p-2 text-muted-foreground transition-colors hover:bg-secondary hover:text-foreground"
                onClick={() => edit(f)}
              >
                <Pencil class="h-4 w-4" />
              </button>
              <button
                type="button"
                data-action="delete-faq"
                disabled={deleting().has(String(f.id))}
                aria-label={enPt('Delete FAQ', 'Excluir FAQ')}
                class="rounded-md p-2 text-muted-foreground transition-colors hover:bg-destructive/10 hover:text-destructive disabled:opacity-50"
                onClick={() => void remove(f)}
              >
                <Trash2 class="h-4 w-4" />
              </button>
            </li>
          )}
        </For>
      </ul>
      <Show when={menu()}>
        {(m) => <ContextMenuPopup x={m().x} y={m().y} itens={menuEntries(m().faq)} onFechar={() => setMenu(null)} />}
      </Show>
    </div>
  );
}
