import { useT } from '../../i18n';
import { fieldClass, labelClass } from './LfgDialog';
import { LFG_MESSAGE_MAX } from './lfg';

/** An optional message of at most 280 characters, with its counter. */
export function MessageField(props: { value: string; placeholderKey: string; onInput: (text: string) => void }) {
  const t = useT();
  return (
    <div>
      <label class={labelClass} for="lfg-mensagem">{t()('lfg.mensagemOpcional')}</label>
      <textarea
        id="lfg-mensagem"
        rows={3}
        maxLength={LFG_MESSAGE_MAX}
        class={fieldClass + ' resize-none'}
        placeholder={t()(props.placeholderKey)}
        value={props.value}
        data-testid="message-field"
        onInput={(e) => {
          // Held to the limit also when text arrives past the field's own check.
          const text = e.currentTarget.value.slice(0, LFG_MESSAGE_MAX);
          if (text !== e.currentTarget.value) e.currentTarget.value = text;
          props.onInput(text);
        }}
      />
      <p class="mt-1 text-right text-[11px] text-muted-foreground" data-testid="message-counter">
        {props.value.length}/{LFG_MESSAGE_MAX}
      </p>
    </div>
  );
}
