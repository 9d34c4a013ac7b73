import { createSignal, For, onCleanup, onMount, Show } from 'solid-js';
import { createStore } from 'solid-js/store';
import CircleAlert from 'lucide-solid/icons/circle-exclamation-point';
import CircleCheck from 'lucide-solid/icons/circle-check';
import Eye from 'lucide-solid/icons/eye';
import EyeOff from 'lucide-solid/icons/eye-off';
import LoaderCircle from 'lucide-solid/icons/loader-circle';
import Newspaper from 'lucide-solid/icons/newspaper';
import Pencil from 'lucide-solid/icons/pencil';
import Plus from 'lucide-solid/icons/plus';
import Trash2 from 'lucide-solid/icons/trash';
import { useT } from '../i18n';
import { pickAndUploadImage } from '../portal/upload';
import { ContextMenuPopup, type ContextMenuEntry } from '../shell/ContextMenuPopup';
import { forgetNewsCache } from '../shell/news';
import { NewsForm, type NewsFields } from './NewsForm';
import { NewsRow } from './NewsRow';
import {
  createNews,
  deleteNews,
  listAdminNews,
  setNewsPublished,
  slugify,
  updateNews,
  type AdminNewsRecord,
  type NewsBody,
} from './newsApi';
import { createNotice, failureText } from './texts';

const emptyFields = (): NewsFields => ({
  titulo: '',
  slug: '',
  resumo: '',
  conteudo: '',
  imagemUrl: '',
  publicado: false,
  tituloEn: '',
  resumoEn: '',
  conteudoEn: '',
  imagemUrlEn: '',
});

const orNull = (v: string) => {
  const s = v.trim();
  return s === '' ? null : s;
};

/** The request body of the form: texts trimmed, empty optional fields as null. */
export function newsBodyOf(f: NewsFields): NewsBody {
  return {
    titulo: f.titulo.trim(),
    slug: f.slug.trim(),
    resumo: orNull(f.resumo),
    conteudo: f.conteudo.trim(),
    imagemUrl: orNull(f.imagemUrl),
    publicado: f.publicado,
    tituloEn: orNull(f.tituloEn),
    resumoEn: orNull(f.resumoEn),
    conteudoEn: orNull(f.conteudoEn),
    imagemUrlEn: orNull(f.imagemUrlEn),
  };
}

interface MenuState {
  x: number;
  y: number;
  item: AdminNewsRecord;
}

/** The news tab: every item (published or not), the two-language form, publishing, deletion. */
export function NewsManager() {
  const t = useT();
  const [noticias, setNoticias] = createSignal<AdminNewsRecord[]>([]);
  const [loading, setLoading] = createSignal(true);
  const [listError, setListError] = createSignal<string | null>(null);
  const [formOpen, setFormOpen] = createSignal(false);
  const [editingId, setEditingId] = createSignal<AdminNewsRecord['id'] | null>(null);
  const [saving, setSaving] = createSignal(false);
  const [formError, setFormError] = createSignal<string | null>(null);
  const [fields, setFields] = createStore<NewsFields>(emptyFields());
  const [slugTouched, setSlugTouched] = createSignal(false);
  const [uploading, setUploading] = createStore({ pt: false, en: false });
  const [preview, setPreview] = createStore({ pt: false, en: false });
  const [menu, setMenu] = createSignal<MenuState | null>(null);
  /** Ids whose publish toggle or deletion runs: one click, one request. */
  const [busy, setBusy] = createSignal<ReadonlySet<string>>(new Set());
  const notice = createNotice();
  // The notice stands at the head of the manager: after a save from the foot
  // of a long form, or a delete far down the list, it is brought into view.
  let noticeBox: HTMLParagraphElement | undefined;
  const showNotice = () => noticeBox?.scrollIntoView?.({ block: 'nearest' });

  let alive = true;
  onCleanup(() => (alive = false));
  let loadSeq = 0;

  async function load() {
    const seq = ++loadSeq;
    setLoading(true);
    setListError(null);
    try {
      const answer = await listAdminNews();
      if (seq !== loadSeq || !alive) return;
      setNoticias(Array.isArray(answer?.noticias) ? answer.noticias : []);
    } catch (err) {
      if (seq === loadSeq && alive) setListError(failureText(err));
    } finally {
      if (seq === loadSeq && alive) setLoading(false);
    }
  }

  onMount(() => void load());

  function closeForm() {
    setFields(emptyFields());
    setEditingId(null);
    setFormError(null);
    setSlugTouched(false);
    setFormOpen(false);
  }

  function newItem() {
    closeForm();
    setFormOpen(true);
  }

  function editItem(item: AdminNewsRecord) {
    setEditingId(item.id);
    setFields({
      titulo: item.titulo ?? '',
      slug: item.slug ?? '',
      resumo: item.resumo ?? '',
      conteudo: item.conteudo ?? '',
      imagemUrl: item.imagemUrl ?? '',
      publicado: item.publicado === true,
      tituloEn: item.tituloEn ?? '',
      resumoEn: item.resumoEn ?? '',
      conteudoEn: item.conteudoEn ?? '',
      imagemUrlEn: item.imagemUrlEn ?? '',
    });
    setSlugTouched(true);
    setFormError(null);
    setFormOpen(true);
  }

  function onTitulo(v: string) {
    setFields('titulo', v);
    if (!slugTouched() && editingId() === null) setFields('slug', slugify(v));
  }

  async function submit() {
    if (saving()) return;
    setFormError(null);
    setSaving(true);
    const body = newsBodyOf(fields);
    if (!body.titulo || !body.slug || !body.conteudo) {
      setFormError(t()('admin.erroCamposObrigatorios'));
      setSaving(false);
      return;
    }
    const id = editingId();
    try {
      if (id !== null) await updateNews(id, body);
      else await createNews(body);
      forgetNewsCache();
      if (!alive) return;
      notice.hold(t()(id !== null ? 'admin.noticiaAtualizada' : 'admin.noticiaCriada'));
      closeForm();
      await load();
      if (!alive) return;
      showNotice();
      notice.startTimer();
    } catch (err) {
      if (alive) setFormError(failureText(err));
    } finally {
      if (alive) setSaving(false);
    }
  }

  /** Runs one action on one item, refusing a second while the first runs. */
  async function withItem(item: AdminNewsRecord, action: () => Promise<void>) {
    const key = String(item.id);
    if (busy().has(key)) return;
    setBusy((s) => new Set(s).add(key));
    try {
      await action();
    } catch (err) {
      if (alive) setListError(failureText(err));
    } finally {
      if (alive)
        setBusy((s) => {
          const next = new Set(s);
          next.delete(key);
          return next;
        });
    }
  }

  const togglePublish = (item: AdminNewsRecord) =>
    withItem(item, async () => {
      await setNewsPublished(item.id, !item.publicado);
      forgetNewsCache();
      if (alive) await load();
    });

  const remove = (item: AdminNewsRecord) =>
    withItem(item, async () => {
      await deleteNews(item.id);
      forgetNewsCache();
      if (!alive) return;
      notice.hold(t()('admin.artigoDeletado'));
      await load();
      if (!alive) return;
      showNotice();
      notice.startTimer();
    });

  async function uploadImage(lang: 'pt' | 'en') {
    if (uploading[lang]) return;
    setUploading(lang, true);
    setFormError(null);
    try {
      const result = await pickAndUploadImage('noticias');
      // No file chosen: nothing to do, nothing to report.
      if (result && alive) setFields(lang === 'pt' ? 'imagemUrl' : 'imagemUrlEn', result.url_download);
    } catch (err) {
      if (alive) setFormError(failureText(err));
    } finally {
      if (alive) setUploading(lang, false);
    }
  }

  const menuEntries = (item: AdminNewsRecord): ContextMenuEntry[] => [
    { rotulo: t()('admin.editar'), icone: Pencil, onClick: () => editItem(item) },
    {
      rotulo: t()(item.publicado ? 'admin.despublicar' : 'admin.publicar'),
      icone: item.publicado ? EyeOff : Eye,
      onClick: () => void togglePublish(item),
    },
    'separador',
    {
      rotulo: t()('menu.excluirNoticia'),
      rotuloConfirmacao: t()('menu.confirmarExclusao'),
      icone: Trash2,
      perigo: true,
      requerConfirmacao: true,
      onClick: () => void remove(item),
    },
  ];

  return (
    <div class="flex flex-col gap-4" data-testid="news-manager">
      <Show when={!formOpen()}>
        <div class="flex justify-end">
          <button
            type="button"
            data-action="new-news"
            class="flex items-center gap-2 rounded-md bg-accent px-4 py-2 text-sm font-semibold text-accent-foreground transition-colors hover:bg-accent/85"
            onClick={newItem}
          >
            <Plus class="h-4 w-4" />
            {t()('admin.novaNoticia')}
          </button>
        </div>
      </Show>
      <Show when={notice.text()}>
        {(text) => (
          <p
            ref={noticeBox}
            class="flex items-center gap-2 rounded-md border border-chart-4/40 bg-chart-4/10 px-3 py-2 text-sm text-chart-4"
            role="status"
            data-testid="news-success"
          >
            <CircleCheck class="h-4 w-4 shrink-0" />
            {text()}
          </p>
        )}
      </Show>
      <Show
        when={formOpen()}
        fallback={
          <>
            <Show when={listError()}>
              {(erro) => (
                <p class="flex items-center gap-2 rounded-md border border-destructive/40 bg-destructive/10 px-3 py-2 text-sm text-destructive" role="alert" data-testid="news-list-error">
                  <CircleAlert class="h-4 w-4 shrink-0" />
                  {erro()}
                </p>
              )}
            </Show>
            <Show
              when={!loading()}
              fallback={
                <p class="flex items-center justify-center gap-2 py-10 text-sm text-muted-foreground">
                  <LoaderCircle class="h-5 w-5 animate-spin" />
                  {t()('admin.carregando')}
                </p>
              }
            >
              <Show
                when={noticias().length > 0}
                fallback={
                  <div class="flex flex-col items-center gap-2 py-10 text-sm text-muted-foreground">
                    <Newspaper class="h-8 w-8" />
                    {t()('admin.semNoticias')}
                  </div>
                }
              >
                <ul class="flex flex-col gap-2">
                  <For each={noticias()}>
                    {(item) => (
                      <NewsRow
                        item={item}
                        busy={busy().has(String(item.id))}
                        onTogglePublish={() => void togglePublish(item)}
                        onEdit={() => editItem(item)}
                        onDelete={() => void remove(item)}
                        onMenu={(x, y) => setMenu({ x, y, item })}
                      />
                    )}
                  </For>
                </ul>
              </Show>
            </Show>
          </>
        }
      >
        <NewsForm
          fields={fields}
          editing={editingId() !== null}
          saving={saving()}
          error={formError()}
          previewPt={preview.pt}
          previewEn={preview.en}
          uploadingPt={uploading.pt}
          uploadingEn={uploading.en}
          onTitulo={onTitulo}
          onSlug={(v) => {
            setSlugTouched(true);
            setFields('slug', v);
          }}
          onField={(name, v) => setFields(name, v)}
          onPublicado={(v) => setFields('publicado', v)}
          onTogglePreview={(lang) => setPreview(lang, (p) => !p)}
          onUpload={(lang) => void uploadImage(lang)}
          onSubmit={() => void submit()}
          onClose={closeForm}
        />
      </Show>
      <Show when={menu()}>
        {(m) => <ContextMenuPopup x={m().x} y={m().y} itens={menuEntries(m().item)} onFechar={() => setMenu(null)} />}
      </Show>
    </div>
  );
}
